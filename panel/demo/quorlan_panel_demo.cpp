// quorlan-panel-demo: the debug variable panel in a GLFW and OpenGL 3 window, showing the variables
// of the demonstration module, which it loads the way the host application loads its modules.
// Without options it runs until the window is closed; `--help` says what each option does.
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DynamicLibrary.h"
#include "QuorlanPanel.h"
#include "QuorlanPanelTestAccess.h"
#include "VEKUtDebugVariable.h"
#include "VEKUtDebugVariableDeclare.h"
#include "imgui.h"
#include "imgui_impl_glfw.h"
#include "imgui_impl_opengl3.h"
#include "stb_image_write.h"

// The program's own variables beside the module's: values of several numbers, for the colour and
// vector editors.
VEK_DEBUG_VARIABLE(String, gBackground, "Demo.View.Background", "Colour behind the mesh",
                   "#1e2a38");
// Read as 0xRRGGBB once SetHints gives it the colour hint: red 0xff, green 0xc0, blue 0x40.
VEK_DEBUG_VARIABLE(Int, gHighlight, "Demo.View.Highlight", "Colour of the picked cell", 0xffc040);
VEK_DEBUG_VARIABLE(String, gCamera, "Demo.View.Camera", "Camera position x, y, z", "0, 1.5, -4");

namespace {

// The pointers lead into argv, so nothing is copied or freed. Null means that the option was not
// given, and a timeout of 0 sets no limit.
struct Arguments {
  const char* screenshot = nullptr;
  const char* report = nullptr;
  const char* untilChanged = nullptr;
  double timeout = 0;
};

// One line per option that Parse reads, for --help.
const char kUsage[] =
    "usage: quorlan-panel-demo [OPTION VALUE]...\n"
    "Shows the demonstration module's debug variables in the panel until the window is closed.\n"
    "  --screenshot FILE     save the last frame as a PNG file when the program ends\n"
    "  --report NAME         print \"item NAME X Y\", the centre of NAME's editor in the window\n"
    "  --until-changed NAME  end a few frames after the value of NAME changed\n"
    "  --timeout SECONDS     end after that many seconds, with exit status 1\n"
    "  --help                print this text and end\n";

// Takes the options in pairs of name and value, and returns false on an unknown name. A later
// repeat of an option replaces the earlier value.
bool Parse(int argc, char** argv, Arguments& arguments) {
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--screenshot") == 0) {
      arguments.screenshot = argv[i + 1];
    } else if (std::strcmp(argv[i], "--report") == 0) {
      arguments.report = argv[i + 1];
    } else if (std::strcmp(argv[i], "--until-changed") == 0) {
      arguments.untilChanged = argv[i + 1];
    } else if (std::strcmp(argv[i], "--timeout") == 0) {
      arguments.timeout = std::atof(argv[i + 1]);
    } else {
      return false;
    }
  }
  // The loop stops before a name that has no value, and this test then refuses it. With "--report
  // A --timeout", argc is 4: one pair is read, and the even count returns false.
  return argc % 2 == 1;
}

// The module lies beside the program.
bool LoadDemoModule() {
  // The link leads to the running executable, so the module is found whatever the working
  // directory is.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string path = (self.parent_path() / "quorlan_demo_module.so").string();
  std::string reason;
  // The handle is not kept, so the module stays loaded until the process ends.
  if (LoadDynamicLibrary(path, &reason) != nullptr) return true;
  std::fprintf(stderr, "quorlan-panel-demo: cannot load %s: %s\n", path.c_str(), reason.c_str());
  return false;
}

// An unknown name gives an empty text, the same as a variable whose value is empty.
std::string ValueOf(const char* name) {
  VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(name);
  return variable != nullptr ? variable->GetValueString().ConvertToChar() : "";
}

bool SaveScreenshot(GLFWwindow* window, const char* file) {
  int width = 0;
  int height = 0;
  glfwGetFramebufferSize(window, &width, &height);
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
  // By default OpenGL pads each row to a multiple of 4 bytes. At a width of 861 a row has 2583
  // bytes and would take 2584, overrunning the buffer and slanting the picture.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run bottom up, a PNG's top down.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(file, width, height, 3, pixels.data(), width * 3) != 0;
}

void SetHints(QuorlanPanel& panel) {
  panel.SetHint("Demo.Mesh.Refinement", QuorlanPanelHint::Range(0, 6));
  panel.SetHint("Demo.Solver.Relaxation", QuorlanPanelHint::Range(0.05, 1.0, 0.005));
  panel.SetHint(
      "Demo.Solver.MaxIterations",
      QuorlanPanelHint::IntChoices({{10, "10 (quick)"}, {100, "100"}, {1000, "1000 (thorough)"}}));
  panel.SetHint("Demo.Output.DumpDirectory", QuorlanPanelHint::TextChoices({"dumps", "out/dumps"}));
  panel.SetHint("Demo.View.Background", QuorlanPanelHint::Color());
  panel.SetHint("Demo.View.Highlight", QuorlanPanelHint::Color());
  // The size must match the count of numbers in the text: "0, 1.5, -4" reads as three. DrawVector
  // refuses a text with another count.
  panel.SetHint("Demo.View.Camera", QuorlanPanelHint::Vector(3, -100, 100, 0.05));
}

}  // namespace

int main(int argc, char** argv) {
  // Handled before Parse, which would refuse a lone option without a value.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Arguments arguments;
  if (!Parse(argc, argv, arguments)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The module has to be loaded before ValueOf takes the starting value below, or its variables
  // would not be found by name.
  if (!LoadDemoModule() || !glfwInit()) return 1;
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  GLFWwindow* window = glfwCreateWindow(860, 544, "quorlan-panel-demo", nullptr, nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "quorlan-panel-demo: no OpenGL 3 window\n");
    return 1;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  ImGui::CreateContext();
  // Without an ini file no window layout is read or saved, so one run does not affect the next.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  // GLSL 1.30 belongs to OpenGL 3.0, the version requested above; the two must agree.
  ImGui_ImplOpenGL3_Init("#version 130");

  QuorlanPanel panel;
  SetHints(panel);
  panel.SetAllGroupsOpen(true);
  panel.SetPinned("Demo.Solver.Relaxation", true);
  panel.SetPinned("Demo.View.Background", true);
  if (arguments.report != nullptr) QuorlanPanelTestAccess::RecordItems(panel);
  std::string startValue = arguments.untilChanged ? ValueOf(arguments.untilChanged) : "";
  // It is -1 while nothing has ended the run, and 0 leaves the loop.
  int framesLeft = -1;  // counts down once the watched value changed
  bool reported = false;
  int status = 0;
  auto start = std::chrono::steady_clock::now();

  while (!glfwWindowShouldClose(window) && framesLeft != 0) {
    // Wakes at least about 30 times a second without input, so that the timeout and the watched
    // value are still checked.
    glfwWaitEventsTimeout(1.0 / 30);
    // Both backends go before ImGui::NewFrame, since they supply the display size and the input
    // that it uses.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    // The contents-only call, in a window that fills the program's.
    ImGui::Begin("Debug variables", nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse);
    panel.DrawDebugVariables();
    ImGui::End();
    ImGui::Render();
    int width = 0;
    int height = 0;
    // Asked for in pixels, which can differ from the window's own units on a scaled display.
    glfwGetFramebufferSize(window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    ImVec2 center;
    // Printed once, from the sixth frame at the earliest, when the layout has had time to settle.
    if (arguments.report != nullptr && !reported &&
        QuorlanPanelTestAccess::ItemCenter(panel, std::string("value:") + arguments.report,
                                           center) &&
        ImGui::GetFrameCount() > 5) {
      std::printf("item %s %d %d\n", arguments.report, static_cast<int>(center.x),
                  static_cast<int>(center.y));
      // A piped stdout is buffered, so a reader waiting for this line would otherwise not get it
      // until the program ends.
      std::fflush(stdout);
      reported = true;
    }
    // Counting down before the check below gives five whole frames after the change: it sets 5,
    // the next frames make it 4, 3, 2, 1 and 0, and the last of them is saved.
    if (framesLeft > 0) --framesLeft;
    if (framesLeft < 0 && arguments.untilChanged != nullptr &&
        ValueOf(arguments.untilChanged) != startValue) {
      framesLeft = 5;
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // A countdown that has begun is left to finish, even past the limit. Setting 0 here lets the
    // screenshot below be saved on a timeout too.
    if (arguments.timeout > 0 && elapsed.count() > arguments.timeout && framesLeft < 0) {
      std::fprintf(stderr, "quorlan-panel-demo: timed out\n");
      status = 1;
      framesLeft = 0;
    }
    // Goes before the swap, after which the back buffer's contents are undefined.
    if (framesLeft == 0 && arguments.screenshot != nullptr &&
        !SaveScreenshot(window, arguments.screenshot)) {
      status = 1;
    }
    glfwSwapBuffers(window);
  }
  // A count other than 0 means that the window was closed first, so the loop has saved no
  // screenshot.
  if (arguments.screenshot != nullptr && framesLeft != 0 &&
      !SaveScreenshot(window, arguments.screenshot)) {
    status = 1;
  }

  // Taken down in reverse order: the OpenGL backend still needs the window's context to delete its
  // objects.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window);
  glfwTerminate();
  return status;
}
