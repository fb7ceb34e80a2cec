// The README's launch example, compiled: standard texts in and out of a text variable, and
// variables set from the command line for one run.
#include <VEKUtDebugVariableDeclare.h>

#include <cstdio>
#include <string>

// snippet-begin texts
VEK_DEBUG_VARIABLE(String, gOutputDir, "Output.Dir", "Where the results go", "out");

std::string ResultPath(const std::string& name) {
  if (gOutputDir == "") gOutputDir = std::string("out");  // a std::string or std::string_view
  const std::string dir = gOutputDir.GetValue();          // and back, as a copy
  return dir + "/" + name;
}
// snippet-end texts

// snippet-begin launch
#include <QuorlanLaunchOverrides.h>

VEK_DEBUG_VARIABLE(Int, gMaxIterations, "Solver.MaxIterations", "Iteration cap", 100);
VEK_DEBUG_VARIABLE(Bool, gShowEdges, "Mesh.ShowEdges", "Draw the edges of the mesh", false);

// launch_example --var Solver.MaxIterations=7 --var=Mesh.ShowEdges=true input.txt
int main(int argc, char** argv) {
  QuorlanLaunchOverrides launch = QuorlanApplyLaunchOverrides(argc, argv);
  for (const std::string& error : launch.errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!launch.ok()) return 2;
  for (size_t i = 1; i < launch.unused.size(); ++i) {  // the program's own arguments
    std::printf("%s: %d iterations, edges %s, into %s\n", launch.unused[i].c_str(),
                gMaxIterations.GetValue(), gShowEdges ? "on" : "off",
                ResultPath(launch.unused[i]).c_str());
  }
  return 0;
}
// snippet-end launch
