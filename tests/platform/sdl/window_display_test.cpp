/*
 * Checks how a window picks between drawing in memory and through a graphics card. The choice
 * rests on plain inputs, namely what was asked for, the video driver's name and whether a device
 * node exists, so most tests need no window. The last one opens a window without a screen and
 * shows a frame drawn in memory.
 */
#include "platform/sdl/window_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/window.h"
#include "support/temp_folder.h"

namespace vornic {
namespace {

TEST(WindowDrawing, IsChosenBeforeAnythingIsOpenedForIt) {
  struct Case {
    std::string_view asked;
    std::string_view videoDriver;
    bool hasGraphicsDevice;
    DrawingChoice choice;
  };
  // A name that was asked for goes first: "software" means memory, and another name is passed on
  // even without a device or a screen. With nothing asked, the card is used only if there is a
  // device and the driver has a real screen.
  constexpr Case kCases[] = {
      // Without a device only an emulation could answer, and trying it would load it for good.
      {"", "x11", false, DrawingChoice::InMemory},
      {"", "wayland", false, DrawingChoice::InMemory},
      {"", "x11", true, DrawingChoice::ThroughCard},
      {"", "windows", true, DrawingChoice::ThroughCard},
      {"", "offscreen", true, DrawingChoice::InMemory},
      {"", "dummy", true, DrawingChoice::InMemory},
      {"software", "x11", true, DrawingChoice::InMemory},
      {"opengl", "x11", false, DrawingChoice::AsAsked},
      {"opengles2", "offscreen", true, DrawingChoice::AsAsked},
  };
  for (const Case& test : kCases) {
    EXPECT_EQ(ChooseDrawing(test.asked, test.videoDriver, test.hasGraphicsDevice), test.choice)
        << "asked '" << test.asked << "' on " << test.videoDriver << (test.hasGraphicsDevice ? " with" : " without")
        << " a device";
  }
}

TEST(WindowDrawing, AGraphicsDeviceIsACardNodeOrADriversOwn) {
  struct Case {
    std::vector<std::string> nodes;
    bool found;
  };
  // The control node "nvidiactl" does not count without a numbered one such as "nvidia0", and
  // neither does a link under "by-path".
  const Case cases[] = {
      {{}, false},
      {{"null", "tty0", "nvidiactl", "dri/by-path/platform-card"}, false},
      {{"dri/renderD128"}, true},
      {{"dri/card0"}, true},
      {{"nvidia0", "nvidiactl"}, true},
      {{"dxg"}, true},
  };
  for (const Case& test : cases) {
    // A new folder for each case keeps the nodes of one from being found in the next. Empty files
    // will do, since the names decide.
    const TempFolder devices;
    for (const std::string& node : test.nodes) devices.Write(node, "");
    EXPECT_EQ(HasGraphicsDevice(devices.Path()), test.found) << testing::PrintToString(test.nodes);
  }
  EXPECT_FALSE(HasGraphicsDevice("/no/such/folder"));
}

TEST(WindowDrawing, AnEmulatedDriverIsKnownByTheNameItGivesTheCard) {
  EXPECT_TRUE(IsEmulatedDriver("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsEmulatedDriver("softpipe"));
  EXPECT_TRUE(IsEmulatedDriver("Software Rasterizer"));
  // A real card's driver may be built on the same compiler.
  EXPECT_FALSE(IsEmulatedDriver("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)"));
  EXPECT_FALSE(IsEmulatedDriver("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  EXPECT_FALSE(IsEmulatedDriver(""));
}

TEST(WindowDrawing, AFrameDrawnInMemoryOffTheScreenLandsOnTheWindowsOwnPixels) {
  // Set before the window is made, as SDL reads it when its video starts. The inner block closes
  // the window before the variable is removed.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  {
    SdlWindow window("Vornic", 64, 32);
    WindowDisplay display(window.Native(), true);
    display.Show([](Painter& /*painter*/) {});
    // Showing them through a texture would load an emulated OpenGL, which copies every frame once more.
    std::ifstream maps("/proc/self/maps");
    // Lists every library mapped into the whole process, so one that another test left loaded
    // would fail this too.
    for (std::string line; std::getline(maps, line);) EXPECT_EQ(line.find("_dri.so"), std::string::npos) << line;
    EXPECT_EQ(display.Drawing(), "memory");
  }
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace vornic
