#!/usr/bin/env bash
# Checks that a built Quorlan library exports exactly its interface: the members, vtables and
# type information of the nine exported classes, the marker function, and the free functions
# whose names begin with Quorlan.
#   check_exports.sh LIBRARY [elf|pe]
set -euo pipefail
library=$1
format=${2:-elf}

if [ "$format" = pe ]; then
  # The export table of the DLL: the lines after "[Ordinal/Name Pointer] Table".
  symbols=$(objdump -p "$library" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
            sed -n 's/^\s*\[\s*[0-9]*\]\s*\(\S*\)$/\1/p')
else
  # Less the standard library's inline variables (std::piecewise_construct in an unoptimised
  # build): GCC gives them GNU unique binding, which hidden visibility does not hide, and every
  # library that uses them shares the one copy. They are not the library's interface.
  symbols=$(nm -D --defined-only "$library" | awk '!($2 == "u" && $3 ~ /^_ZSt/) {print $3}')
fi
[ -n "$symbols" ] || { echo "no exported symbols found in $library"; exit 1; }

classes='(NOXListPtrVEKUtDebugVariable|VEKUtDebugVariable(Bool|Int|Double|String)?|QuorlanSubscription|QuorlanSaveBatch)'
# Free functions of the interface: a Quorlan name, with their parameters but no class.
functions='Quorlan[A-Za-z0-9]*\([A-Za-z0-9_ ,&*]*\)'
allowed="^(${classes}::.*|(typeinfo|typeinfo name|vtable) for ${classes}|ORBELD_KRX2_INTERNAL_Quorlan|${functions})\$"

status=0
while IFS= read -r symbol; do
  [ -z "$symbol" ] && continue
  readable=$(printf '%s\n' "$symbol" | c++filt)
  # Symbol versions that the linker adds are not part of the interface.
  case "$readable" in QUORLAN_* | GLIBC_*) continue ;; esac
  if ! grep -Eq "$allowed" <<< "$readable"; then
    echo "exported but not part of the interface: $readable"
    status=1
  fi
done <<< "$symbols"

readable_all=$(printf '%s\n' "$symbols" | c++filt)
for required in 'ORBELD_KRX2_INTERNAL_Quorlan' 'VEKUtDebugVariable::GetByName' \
                'VEKUtDebugVariable::SetTesting' 'VEKUtDebugVariableBool::VEKUtDebugVariableBool' \
                'VEKUtDebugVariableInt::SetValue' 'VEKUtDebugVariableDouble::IsDefault' \
                'VEKUtDebugVariableString::ResetValue' 'NOXListPtrVEKUtDebugVariable::Append' \
                'vtable for VEKUtDebugVariableDouble' 'VEKUtDebugVariableInt::GetDefaultValueString' \
                'VEKUtDebugVariable::HasDefaultValueString' 'VEKUtDebugVariable::RegisterAndAdoptStoredValue' \
                'VEKUtDebugVariable::ReportChange' 'VEKUtDebugVariable::TrySetValueString' \
                'VEKUtDebugVariable::OverrideValueString' 'VEKUtDebugVariable::GetRegistryVersion' \
                'QuorlanSubscription::ToVariable' 'QuorlanSubscription::ToPrefix' \
                'QuorlanSubscription::ToAll' 'QuorlanSubscription::End' \
                'QuorlanSubscription::~QuorlanSubscription' 'QuorlanSaveBatch::Open' \
                'QuorlanSaveBatch::~QuorlanSaveBatch' 'QuorlanGetStorageStatus()' \
                'QuorlanDescribeSaveResult(QuorlanSaveResult)' \
                'QuorlanDescribeStartupRead(QuorlanStartupRead)'; do
  # A here-string, not a pipe: grep -q stops at the first match, and a printf still writing
  # into the pipe would then fail the pipeline under pipefail.
  if ! grep -q "^$required" <<< "$readable_all"; then
    echo "missing from the interface: $required"
    status=1
  fi
done
# The marker is found by its plain name: no decoration.
grep -qx 'ORBELD_KRX2_INTERNAL_Quorlan' <<< "$symbols" || {
  echo "the marker is not exported undecorated"; status=1; }
[ $status = 0 ] && echo "exports: $(printf '%s\n' "$symbols" | grep -c .) symbols, all part of the interface"
exit $status
