// The example's reactions to changes: subscriptions, a save batch and the registry's version.
#ifndef QUORLAN_EXAMPLE_REACTING_H
#define QUORLAN_EXAMPLE_REACTING_H

// Sets three variables in one batch.
void ApplyFastPreset();

// Subscribes, changes variables and prints what the callbacks saw.
void ShowReactions();

#endif  // QUORLAN_EXAMPLE_REACTING_H
