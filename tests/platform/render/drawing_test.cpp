/*
 * Paints small pictures, text and scenes into images in memory and compares single pixels with the
 * colours worked out for them. The fixture fixes the screen size and writes the pictures first,
 * then a test calls Start and takes one of two ways: straight through a Painter, sometimes with a
 * RasterCache of its own, or through a scene of nodes that Screen::Capture renders. Image rows
 * count from the bottom, whereas the SVG shapes count from the top, so a shape at y 0 shows at the
 * highest rows. Colours read back are not multiplied by their alpha.
 */
#include "platform/content/content.h"
#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/engine_test.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/particle_system.h"
#include "platform/render/raster_cache.h"
#include "platform/render/screen.h"
#include "support/without_threads.h"

namespace vornic {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClear{0, 0, 0, 0};

MATCHER_P(Is, wanted, "") {
  *result_listener << "which is " << arg.r << ' ' << arg.g << ' ' << arg.b << ' ' << arg.a;
  // The four differences are taken together as one distance. A limit of 0.02 is about five steps
  // of 1/255 in a single channel, so half given as 128/255, which is 0.502, still matches 0.5.
  return glm::length(Vector4(arg.r - wanted.r, arg.g - wanted.g, arg.b - wanted.b, arg.a - wanted.a)) < 0.02F;
}

/// A screen of 100 by 100 pixels, on which `kCamera` shows ten pixels to the unit.
class Drawing : public EngineTest {
 protected:
  // An orthographic size of 5 is half the height, so ten units fill the 100 pixels and the world's
  // origin lies at pixel 50, 50. A point at x = 2 thus shows at pixel 70.
  static inline const std::string kCamera =
      R"(<Node position="0 0 -10"><Camera orthographic="true" orthographicSize="5" cullingMask="0"/></Node>)";

  Drawing() {
    Device::SetScreenSize(100, 100);
    WritePicture("white", R"(<rect width="100" height="100" fill="#fff"/>)");
    // Red on the left, and on the right green over blue.
    WritePicture("flag",
                 R"(<rect width="100" height="100" fill="#f00"/><rect x="50" width="50" height="100" fill="#00f"/>
                            <rect x="50" width="50" height="50" fill="#0f0"/>)");
  }

  void WritePicture(const std::string& name, const std::string& shapes) {
    // The view box of 100 by 100 lets the shapes be written in percent of the picture, at whatever
    // size it is later rasterized.
    content.Write("art/" + name + ".svg",
                  R"(<svg width="100" height="100" viewBox="0 0 100 100">)" + shapes + "</svg>");
  }
  /// A stripe from a fifth to three tenths of the height, across the edge between the first two quarters, above blue
  /// in the lower left quarter, all on red.
  void WriteStripe() {
    WritePicture("stripe",
                 R"(<rect width="100" height="100" fill="#f00"/><rect y="20" width="100" height="10" fill="#0f0"/>
                            <rect y="50" width="50" height="50" fill="#00f"/>)");
  }
  static PixelImage Paint(const PaintWork& work) { return Screen::PaintImage(100, 100, work); }
  static Picture Flag() { return Content::FindPicture("flag"); }
};

TEST_F(Drawing, PicturesStretchTurnTintAndClip) {
  Start("");
  // Covers pixels 10 to 89 across and 30 to 69 up, which is why the cases probe 89 and 90, or 69
  // and 30. Green is the upper right quarter of the flag and blue the lower right.
  const Rect area{10, 30, 80, 40};
  // Sends a point x, y to 100 - y, x. The middle of pixel 35, 85 therefore comes from 85.5, 64.5,
  // which is right of and above the flag's middle and so green.
  const Affine quarterTurn = Affine{.origin = {100, 0}} * Affine::Turn(90);
  // Some numbers behind the cases: a part of 0.25 fills 20 of the 80 pixels, so 29 is the last one
  // painted. A border of 50 at a scale of 0.2 keeps the right half of the flag 10 pixels wide,
  // from 80 to 89, while the red left half stretches over the rest. The clipped picture is moved
  // to start at 0, but the clip begins at 5, so pixel 4 stays empty.
  const struct {
    const char* name;
    Affine toScreen;
    PictureStyle style;
    int x, y;
    Color wanted;
  } cases[] = {
      {"last pixel", {}, {}, 89, 69, kGreen},
      {"lower right", {}, {}, 89, 30, kBlue},
      {"beside it", {}, {}, 90, 69, kClear},
      {"mirrored", Affine::Onto({100, 0, -1, 1}), {}, 10, 69, kGreen},
      {"turned", quarterTurn, {}, 35, 85, kGreen},
      {"tinted", {}, {.tint = {0.5F, 1, 1, 0.5F}}, 20, 50, {0.5F, 0, 0, 0.5F}},
      {"filled part", {}, {.part = {0, 0, 0.25F, 1}}, 29, 50, kRed},
      {"empty part", {}, {.part = {0, 0, 0.25F, 1}}, 30, 50, kClear},
      {"edge kept narrow", {}, {.border = {0, 0, 50, 0}, .borderScale = 0.2F}, 77, 60, kRed},
      {"edge", {}, {.border = {0, 0, 50, 0}, .borderScale = 0.2F}, 81, 60, kGreen},
      {"clipped", {.origin = {-10, 0}}, {}, 4, 50, kClear},
  };
  for (const auto& each : cases) {
    const PixelImage image = Paint([&](Painter& painter) {
      painter.PushClip({5, 0, 500, 500});
      painter.DrawPicture(each.toScreen, area, Flag(), each.style);
    });
    EXPECT_THAT(image.At(each.x, each.y), Is(each.wanted)) << each.name;
  }
}

TEST_F(Drawing, TurnedEdgesAreSmoothAndNotDarkAndLightAddsUp) {
  Start("");
  const PixelImage image = Paint([](Painter& painter) {
    painter.DrawPicture(Affine{.origin = {50, 20}} * Affine::Turn(30), {0, 0, 40, 40}, Content::FindPicture("white"));
  });
  // Counts pixels of middling alpha, which exist only if the slanted edges are blended. Red must
  // be exactly 1 wherever there is any alpha, as mixing the edge with the empty ground's black
  // would darken it.
  int soft = 0;
  for (const Pixel pixel : image.Pixels()) {
    const Color color = ToColor(pixel);
    soft += color.a > 0.2F && color.a < 0.8F;
    ASSERT_TRUE(color.a == 0 || color.r == 1);
  }
  EXPECT_GT(soft, 50);

  const PixelImage lit = Paint([](Painter& painter) {
    painter.FillRect({}, painter.Area(), {0.5F, 0, 1, 1});
    painter.DrawPicture({}, painter.Area(), Flag(), {.additive = true});
  });
  // Red 0.5 from the ground plus 1 from the flag stops at 1, and the ground's blue stays since the
  // flag adds none there.
  EXPECT_THAT(lit.At(10, 10), Is(Color{1, 0, 1, 1}));
}

TEST_F(Drawing, ALargePictureIsRasterizedInPiecesThatMeetWithoutASeam) {
  WriteStripe();
  Start("");
  constexpr int kSize = 1024;
  const PixelImage image = Screen::PaintImage(
      kSize, kSize, [](Painter& painter) { painter.DrawPicture({}, painter.Area(), Content::FindPicture("stripe")); });
  const auto fromTop = [&](int x, int row) { return image.At(x, kSize - 1 - row); };
  // The stripe runs from 204.8 to 307.2 in rows from the top, so 205 and 306 are its outermost
  // full rows. Rows 255 to 257 straddle the edge of the first quarter, at 256, and 767 and 768
  // below straddle that of the third, where a seam or a shifted piece would show.
  for (const int row : {205, 255, 256, 257, 306}) EXPECT_THAT(fromTop(700, row), Is(kGreen)) << row;
  for (const int row : {203, 308, 511}) EXPECT_THAT(fromTop(700, row), Is(kRed)) << row;
  for (const int row : {513, 767, 768, 1023}) EXPECT_THAT(fromTop(100, row), Is(kBlue)) << row;
  // Blue ends at half the width, so the last row is still red at 600.
  EXPECT_THAT(fromTop(600, 1023), Is(kRed));
}

TEST_F(Drawing, PicturesGatheredFromAPaintingAreRasterizedAtOnceAsOneByOne) {
  WriteStripe();
  Start("");
  // Large enough to be rasterized in bands, beside a small picture, a nine-slice, the same picture twice and text.
  constexpr int kSize = 400;
  const Glyph glyphs[]{{U'W', {100, 100}}, {U'中', {140, 100}}, {U'W', {200, 100}}};
  const auto paint = [&](Painter& painter) {
    painter.DrawGlyphs({}, glyphs, {.font = {40, true}, .color = kWhite, .outlineWidth = 2});
    painter.DrawPicture({}, painter.Area(), Content::FindPicture("stripe"));
    painter.DrawPicture({}, {10, 10, 30, 20}, Flag());
    painter.DrawPicture({}, {300, 300, 30, 20}, Flag());
    painter.DrawPicture({}, {50, 200, 120, 40}, Flag(), {.border = Vector4(10)});
  };
  // Each call paints on a fresh image, so the cache is all that carries over from one call to the
  // next.
  const auto paintWith = [&](RasterCache& cache) {
    PixelImage image(kSize, kSize);
    ImageSurface surface(image);
    Painter painter(surface, cache);
    paint(painter);
    return image;
  };
  RasterCache oneByOne(RasterCache::NewSizes::RasterizeAtOnce);
  const PixelImage wanted = paintWith(oneByOne);

  RasterCache atOnce(RasterCache::NewSizes::RasterizeAtOnce);
  atOnce.StartGathering();
  const PixelImage gathering = paintWith(atOnce);
  // While gathering, the cache notes what is asked for without rasterizing it: it holds less than
  // one row of pixels, and the painting leaves the image blank.
  EXPECT_LT(atOnce.Bytes(), kSize * sizeof(Pixel));
  EXPECT_TRUE(std::ranges::all_of(gathering.Pixels(), [](Pixel pixel) { return pixel == 0; }));
  atOnce.RasterizeGathered();
  // The stripe alone fills all of the 400 by 400 pixels, so the cache must now hold more than a
  // whole image.
  EXPECT_GT(atOnce.Bytes(), kSize * kSize * sizeof(Pixel));
  const PixelImage painted = paintWith(atOnce);
  // Compared pixel for pixel without tolerance: the order or the thread in which pictures are
  // rasterized must not change a single value.
  EXPECT_TRUE(std::ranges::equal(painted.Pixels(), wanted.Pixels()));

  // A process that may start no thread rasterizes them all on its own.
  EXPECT_TRUE(WithoutThreads([&] {
    RasterCache alone(RasterCache::NewSizes::RasterizeAtOnce);
    alone.StartGathering();
    paintWith(alone);
    alone.RasterizeGathered();
    return std::ranges::equal(paintWith(alone).Pixels(), wanted.Pixels());
  }));
}

TEST_F(Drawing, AbsurdPlacementsDrawNothingOutOfBounds) {
  Start("");
  const Glyph glyph{U'A'};
  for (const float scale : {0.0F, 1e-9F, 1e9F, INFINITY, NAN}) {
    const PixelImage image = Paint([&](Painter& painter) {
      // The square ends up between -50 and -40 times the scale across. At 1e9 that is far beyond
      // the range of an int, at 0 and 1e-9 it has next to no area, and at infinity the products
      // with zero become NaN. Each must leave every pixel untouched.
      const Affine toScreen{{scale, 0}, {0, scale}, {-50 * scale, 50}};
      painter.FillRect(toScreen, {0, 0, 10, 10}, kRed);
      painter.DrawPicture(toScreen, {0, 0, 10, 10}, Flag());
      painter.DrawGlyphs(toScreen, {&glyph, 1}, {});
    });
    EXPECT_THAT(image.Pixels(), testing::Each(0)) << scale;
  }
}

TEST_F(Drawing, GlyphsStandOnTheirBaselineInEitherFontAndOutlinesSurroundThem) {
  const Font font{40, true};
  // A Chinese character advances by exactly the font's size, and a Latin letter in proportion to
  // it.
  EXPECT_FLOAT_EQ(font.Advance(U'中'), 40);
  EXPECT_FLOAT_EQ(font.Advance(U'H'), (Font{20, true}.Advance(U'H')) * 2);

  const auto inkOf = [&](char32_t character, float outline) {
    const Glyph glyph{character, {30, 30}};
    const PixelImage image = Paint([&](Painter& painter) {
      painter.DrawGlyphs({}, {&glyph, 1}, {font, kRed, outline});
    });
    // Starts inside out, so that the first inked pixel sets all four sides. Rows are walked
    // upwards, hence y itself is the top so far. The right and top sides name the last inked
    // pixel, not the one after it.
    PixelBox ink{100, 100, 0, 0};
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (image.At(x, y).a > 0.5F) ink = {std::min(ink.left, x), std::min(ink.bottom, y), std::max(ink.right, x), y};
      }
    }
    return ink;
  };
  const PixelBox plain = inkOf(U'H', 0);
  const PixelBox outlined = inkOf(U'H', 3);
  // The glyph is placed at height 30, and an H has nothing below its baseline, so its lowest row
  // is 30. An outline of 3 reaches down to 27 and widens the letter by 3 on both sides, 6 in all.
  EXPECT_EQ(plain.bottom, 30);
  EXPECT_EQ(outlined.bottom, 27);
  EXPECT_EQ(outlined.left, plain.left - 3);
  EXPECT_EQ(outlined.Width(), plain.Width() + 6);
  // This character is a single flat stroke, so a wide and low shape tells that the right glyph was
  // drawn.
  const PixelBox oneStroke = inkOf(U'一', 0);
  EXPECT_GT(oneStroke.Width(), oneStroke.Height() * 5);
}

TEST_F(Drawing, CacheLetsASimilarSizeStandInUntilSteadyAndKeepsItsBudget) {
  Start("");
  constexpr size_t kBudget = 100'000;
  RasterCache cache(RasterCache::NewSizes::WaitUntilSteady, kBudget);
  std::vector<int> widths;
  for (const int size : {50, 52, 54, 54, 54, 200}) {
    widths.push_back(cache.Similar(Flag(), size, size).image.Width());
    cache.EndFrame();
  }
  EXPECT_THAT(widths, testing::ElementsAre(50, 50, 50, 50, 54, 200));
  // These forty sizes hold 258,140 pixels together, so the budget of 100,000 bytes can be kept
  // only by dropping older ones.
  for (int size = 60; size < 100; ++size) {
    cache.Exact(Flag(), size, size);
    cache.EndFrame();
    ASSERT_LE(cache.Bytes(), kBudget);
  }
}

TEST_F(Drawing, CacheOfNoFixedBudgetKeepsAFewFramesOfTheSurfaceItPaints) {
  Start("");
  RasterCache cache(RasterCache::NewSizes::RasterizeAtOnce);
  PixelImage frame(40, 40);
  ImageSurface surface(frame);
  const size_t frameBytes = frame.Pixels().size_bytes();
  // Each picture alone fits the budget, which is what is kept while it is drawn.
  for (int size = 20; size < 80; ++size) {
    Painter painter(surface, cache);
    painter.DrawPicture({}, {0, 0, static_cast<float>(size), static_cast<float>(size)}, Flag());
    cache.EndFrame();
    ASSERT_LE(cache.Bytes(), frameBytes * RasterCache::kFramesOfBudget) << size;
  }
  // The lower bound guards against a cache that keeps its limit simply by emptying itself after
  // each frame.
  EXPECT_GT(cache.Bytes(), frameBytes);
}

TEST_F(Drawing, ASurfaceOnRowsFromTheTopShowsWhatAnImageShows) {
  Start("");
  const auto paint = [](Surface& surface) {
    RasterCache cache(RasterCache::NewSizes::RasterizeAtOnce);
    Painter painter(surface, cache);
    painter.DrawPicture(Affine::Turn(30), {30, -10, 50, 40}, Flag());
    painter.FillRect({}, {5, 60, 20, 10}, kWhite);
  };
  PixelImage image(100, 100);
  ImageSurface onImage(image);
  paint(onImage);
  // A window's rows, a little longer than its width, from the top down.
  constexpr ptrdiff_t kPitch = 104;
  std::vector<Pixel> window(kPitch * 100);
  // Row 0 is the bottom one, so the surface starts at the last row in memory and steps back by 104
  // pixels for every row up. Row y thus lies at 99 - y in the window, and only the first 100
  // pixels of it are compared.
  ImageSurface onWindow(window.data() + 99 * kPitch, -kPitch, 100, 100);
  paint(onWindow);
  for (int y = 0; y < 100; ++y) {
    ASSERT_TRUE(std::equal(image.Row(y), image.Row(y) + 100, window.data() + (99 - y) * kPitch)) << y;
  }
  // Makes sure that the two did not agree merely by both staying blank.
  EXPECT_THAT(image.At(10, 65), Is(kWhite));
}

TEST_F(Drawing, SpritesSortByLayerDepthAndOrderAndRigsAsOne) {
  const auto square = [](const std::string& place, const std::string& fields) {
    return "<Node " + place + R"(><Sprite picture="white" )" + fields + "/></Node>";
  };
  const std::string green = R"(color="#00ff00" )";
  // Five columns, each with a green square that must win over white. At -4 the nearer one wins
  // despite the other's higher order; at -2 the sorting layer outweighs depth. At 0 the rig counts
  // with its own depth of 1, though its child comes nearer. At 2, inside the rig, order outweighs
  // depth. At 4 one rival is on a layer that the camera does not show and the other lies behind
  // the camera.
  Start(kCamera + square(R"(position="-4 0 0")", green) + square(R"(position="-4 0 1")", R"(order="9")") +
        square(R"(position="-2 0 5")", green + R"(sortingLayer="1")") + square(R"(position="-2 0 0")", "") +
        square("", green) + R"(<Node position="0 0 1"><Rig/>)" + square(R"(position="0 0 -5")", R"(order="9")") +
        square(R"(position="2 0 9")", green + R"(order="2")") + square(R"(position="2 0 0")", R"(order="1")") +
        "</Node>" + square(R"(position="4 0 0")", green) + square(R"(position="4 0 -1" layer="3")", "") +
        square(R"(position="4 0 -20")", ""));
  const PixelImage image = Screen::Capture();
  for (const int x : {10, 30, 50, 70, 90}) EXPECT_THAT(image.At(x, 50), Is(kGreen)) << x;
}

TEST_F(Drawing, RigIsMirroredWhenItsForwardPointsLeft) {
  Start(kCamera +
        R"(<Node id="hero"><Node><Rig/><Node position="2 0 0"><Sprite picture="flag"/></Node></Node></Node>)");
  for (const int side : {1, -1}) {
    SceneTree::Find("hero")->SetRotation(LookRotation(kRight * static_cast<float>(side)));
    const PixelImage image = Screen::Capture();
    // The flag covers pixels 65 to 74 when facing right, with green on the outer half at 73.
    // Facing left it must be green at 27, again the outer half; a flag merely moved across would
    // be red there.
    EXPECT_THAT(image.At(50 + side * 23, 52), Is(kGreen));
    EXPECT_THAT(image.At(50 - side * 23, 52), Is(kBlack));
  }
}

TEST_F(Drawing, ScrollingTilesShowNoSeam) {
  // The tiles are 0.0001 apart before scaling, about 0.002 pixels on the screen: too little to be
  // seen, but enough to leave a thin line if each edge were blended on its own.
  Start(kCamera + R"(<Node id="strip" scale="2.337"><Node position="-0.5 0 0"><Sprite picture="white"/></Node>
                     <Node position="0.5001 0 0"><Sprite picture="white"/></Node></Node>)");
  for (int step = 0; step < 20; ++step) {
    // Each step moves the strip by 0.05 pixels, so the twenty steps try the joint at positions
    // across almost a whole pixel.
    SceneTree::Find("strip")->SetPosition({step * 0.005F - 0.0001F, 0, 0});
    const PixelImage image = Screen::Capture();
    for (int x = 45; x < 55; ++x) ASSERT_THAT(image.At(x, 50), Is(kWhite)) << step;
  }
}

TEST_F(Drawing, FitAndBackdropHoldAtAnyAspectAndRaysReturnToTheirPoint) {
  Start(R"(<Node position="1 2 -10" rotation="20 30 0"><Camera fit="8 6"/><Backdrop picture="white"/></Node>)");
  Camera& camera = *Camera::Main();
  for (const bool orthographic : {false, true}) {
    // Either side may be the tight one. At 200 by 60 the height gives 60 / 6 = 10 pixels to the
    // unit, and at 80 by 200 the width gives 80 / 8 = 10. The corner 4, 3 then lies 40 right of
    // and 30 above the middle, at 140, 60 or 80, 130.
    for (const auto& [width, height, corner] : {std::tuple(200, 60, Vector2(140, 60)), {80, 200, Vector2(80, 130)}}) {
      camera.orthographic = orthographic;
      Device::SetScreenSize(width, height);
      const Vector3 point = camera.GetNode().TransformPoint({4, 3, 10});
      EXPECT_LT(glm::distance(camera.WorldToScreenPoint(point), Vector3(corner, 10)), 0.01F);
      const Ray ray = camera.ScreenPointToRay(corner);
      // Measured from the ray's own origin, as an orthographic ray does not start at the camera's
      // position.
      EXPECT_LT(glm::distance(ray.GetPoint(glm::distance(ray.origin, point)), point), 0.01F);
      // A point without any depth ahead of the camera must not count as on the screen, not even in
      // an orthographic view, where it lies on the middle axis.
      EXPECT_FALSE(camera.PixelRect().Contains(camera.WorldToScreenPoint(camera.GetNode().Position())));
      EXPECT_THAT(Screen::Capture().Pixels(), testing::Each(ToPixel(kWhite)));
    }
  }
}

TEST_F(Drawing, ACameraShowsTheWorldOnlyInItsViewport) {
  Start(R"(<Node position="0 0 -10"><Camera orthographic="true" orthographicSize="5" viewport="0.5 0 0.5 1"
                                            backgroundColor="#ff0000"/></Node>)");
  const Camera& camera = *Camera::Main();
  // The viewport is the right half, with its middle at pixel 75. One unit right of the middle is
  // 85, and pixel 65 leads back to -1.
  EXPECT_LT(glm::distance(camera.WorldToScreenPoint({1, 0, 0}), Vector3(85, 50, 10)), 0.01F);
  const Ray ray = camera.ScreenPointToRay({65, 50});
  EXPECT_LT(glm::distance(Vector2(ray.origin), Vector2(-1, 0)), 0.01F);
  const PixelImage screen = Screen::Capture();
  EXPECT_THAT(screen.At(55, 50), Is(kRed));
  EXPECT_THAT(screen.At(45, 50), testing::Not(Is(kRed)));
}

TEST_F(Drawing, RenderKeepsATransparentGroundThroughAPngFile) {
  Start(kCamera + R"(<Node scale="4"><Tint color="#ffffff80"/><Sprite picture="flag"/></Node>)");
  Camera::Main()->backgroundColor = kClear;
  Camera::Main()->Render().SavePng(content.Path("shots/render.png"));
  Screen::CaptureScreenshot(content.Path("shots/screen.png"));
  // Frames have to run between asking for the screenshot and reading its file, whereas Render
  // hands over its image at once.
  RunFrames();

  const auto read = [&](const char* name) {
    return PixelImage::FromPng(Files::Read(content.Path(name)).value()).value();
  };
  // The flag covers pixels 30 to 69, and 60, 60 is in its green quarter. The render keeps green at
  // full strength with half alpha; the screenshot has it mixed into opaque black.
  EXPECT_THAT(read("shots/render.png").At(60, 60), Is(kGreen.WithAlpha(0.5F)));
  EXPECT_THAT(read("shots/render.png").At(5, 5), Is(kClear));
  EXPECT_THAT(read("shots/screen.png").At(60, 60), Is(Color{0, 0.5F, 0, 1}));
  EXPECT_FALSE(PixelImage::FromPng("not a picture"));
}

TEST_F(Drawing, ParticlesFlyFinishTheirCycleAndLeaveTheGlobalGeneratorAlone) {
  Start(kCamera + R"(<Node><ParticleSystem picture="white" loop="true" duration="1" burst="3" rate="8" lifetime="2"
                     speed="4" angle="90" size="1" color="#ff0000"/></Node>)");
  // Any draw from the global generator fails the test, so the particles must get their chance from
  // elsewhere.
  Random::SetSource([] { return ADD_FAILURE(), 0.0; });
  auto& system = *SceneTree::FindComponent<ParticleSystem>();
  RunFrames(9);
  // The counts fit frames of an eighth of a second: the first burst of 3, one particle a frame for
  // nine frames, and a second burst of 3 once the cycle of one second starts over.
  EXPECT_EQ(system.ParticleCount(), 3 + 9 + 3);
  // The oldest particles have flown 4 units up, to pixel 90, and are ten pixels wide, so they
  // cover 92 but not 98.
  EXPECT_THAT(Screen::Capture().At(50, 92), Is(kRed));
  EXPECT_THAT(Screen::Capture().At(50, 98), Is(kBlack));

  system.loop = false;
  // This makes fifteen frames, one short of the end of the second cycle, which is finished even
  // though looping is off. One more frame ends it, and sixteen more are the two seconds that the
  // last particles live.
  RunFrames(6);
  EXPECT_TRUE(system.IsEmitting());
  RunFrames(1 + 16);
  EXPECT_EQ(system.ParticleCount(), 0);
}

}  // namespace
}  // namespace vornic
