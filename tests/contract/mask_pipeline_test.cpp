// Both forms of the mask pipeline and both failure policies of the frame form, through the
// allocation and edge-failure controls, with the destination checked byte for byte.
#include "contract/mask_pipeline.h"

#include <gtest/gtest.h>

#include <vector>

#include "effect/effect_api.h"
#include "platform/memory.h"
#include "xtn/xtn.h"

namespace {

// The odd width forces row padding: 7 pixels of 3 bytes make 21, rounded up to a stride of 24, so
// a frame is 120 bytes and each row ends in 3 bytes that belong to no pixel.
constexpr int32_t kWidth = 7;
constexpr int32_t kHeight = 5;

// Owns the pixels that an ApplyCall points into, so it has to outlive the calls built over it, and
// its vectors must not be resized in between.
struct Frames {
  std::vector<uint8_t> a, b, dest;
};

Frames makeFrames() {
  const size_t bytes = static_cast<size_t>(RowStride(kWidth, 3)) * kHeight;
  Frames frames{std::vector<uint8_t>(bytes, 0x11), std::vector<uint8_t>(bytes, 0x22),
                std::vector<uint8_t>(bytes)};
  // The factor 37 is odd, so all 120 bytes differ from one another and an untouched destination
  // can't pass for a solid fill.
  for (size_t i = 0; i < bytes; ++i) frames.dest[i] = static_cast<uint8_t>(i * 37 + 5);
  return frames;
}

ApplyCall callOver(Frames& frames, uint16_t edgeWidth, uint32_t options) {
  ApplyCall call{};
  call.dest = makeFrame(frames.dest.data(), kWidth, kHeight, 3);
  call.imageA = makeConstFrame(frames.a.data(), kWidth, kHeight, 3);
  call.imageB = makeConstFrame(frames.b.data(), kWidth, kHeight, 3);
  call.frameCount = 3;
  call.frameIndex = 2;
  // Red is the low byte of the colour but byte 2 of a pixel, where the edge test looks for 0xFF.
  call.color = 0x0000FF;
  call.edgeWidth = edgeWidth;
  call.options = options;
  return call;
}

// The middle 3x3 of the frame.
MaskSelects paintCentre(const CoverageMask& mask) {
  // The bounds are left, right, top, bottom with right and bottom excluded: columns 2 to 4, rows 1
  // to 3.
  mask.fillRect(2, 5, 1, 4);
  return MaskSelects::ImageA;
}

// The frame-form picture: image B's bytes with the centre taken from image A.
void drawCentre(const ApplyCall& call, Frame target, const CoverageMask* region) {
  // Image B has to go down first, since a full copy after the rectangle would wipe out the centre.
  copyFrame(target, call.imageB);
  copyRect(target, call.imageA, 2, 5, 1, 4);
  // The region is null when no edge is wanted. Otherwise it must mark the same rectangle that was
  // drawn, or the edge would not follow the picture.
  if (region) region->fillRect(2, 5, 1, 4);
}

// Returns only the pixel's first byte, which is enough to tell the images apart because each is
// filled with a single value.
uint8_t pixelByte(const std::vector<uint8_t>& frame, int32_t x, int32_t y) {
  return frame[static_cast<size_t>(y) * RowStride(kWidth, 3) + x * 3];
}

class MaskPipelineTest : public testing::Test {
 protected:
  void SetUp() override { resetMemoryCalls(); }
  // Clears both failure controls so that an armed failure can't reach the next test, then checks
  // that no block stayed allocated, including after the runs that failed halfway.
  void TearDown() override {
    resetMemoryCalls();
    xtnFailMaskEdge(0);
    EXPECT_EQ(liveBlockCount(), 0u);
  }
};

TEST_F(MaskPipelineTest, EdgeFlagsFollowTheRequest) {
  Frames frames = makeFrames();
  EXPECT_FALSE(callOver(frames, 0, 0x1).edgeRequested());
  // Either source can ask for an edge, and each has its own flag: option bit 0x20 raises one with
  // width 0, and a width of 3 raises the other with no options.
  const ApplyCall styleOnly = callOver(frames, 0, 0x20);
  EXPECT_TRUE(styleOnly.edgeRequested());
  EXPECT_EQ(styleOnly.edgeOptionFlag(), 1);
  EXPECT_EQ(styleOnly.edgeWidthFlag(), 0);
  const ApplyCall widthOnly = callOver(frames, 3, 0);
  EXPECT_EQ(widthOnly.edgeOptionFlag(), 0);
  EXPECT_EQ(widthOnly.edgeWidthFlag(), 1);
}

TEST_F(MaskPipelineTest, BlendFormSelectsThroughTheMask) {
  Frames frames = makeFrames();
  ASSERT_EQ(RunMaskWipe(callOver(frames, 0, 0), paintCentre), APPLY_OK);
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool centre = x >= 2 && x < 5 && y >= 1 && y < 4;
      EXPECT_EQ(pixelByte(frames.dest, x, y), centre ? 0x11 : 0x22) << x << "," << y;
    }
  }
  // Without an edge only the mask is allocated: one allocation and one lock.
  EXPECT_EQ(memoryCallCount(), 2u);
}

TEST_F(MaskPipelineTest, BlendFormFailuresLeaveTheDestination) {
  // Edge width 2 brings in the second mask, so calls 3 and 4 are reached as well. Running out of
  // memory for the edge mask fails the whole blend form, unlike a failed edge treatment.
  for (uint32_t failing = 1; failing <= 4; ++failing) {
    SCOPED_TRACE(failing);
    Frames frames = makeFrames();
    const std::vector<uint8_t> before = frames.dest;
    // Counting restarts for each round, so the failing number refers to a call made by this run.
    resetMemoryCalls();
    failMemoryCallNumber(failing);
    EXPECT_EQ(RunMaskWipe(callOver(frames, 2, 0), paintCentre), APPLY_NO_MEMORY);
    EXPECT_EQ(frames.dest, before);
  }
}

TEST_F(MaskPipelineTest, BlendFormWithAFailedEdgeComposesThePlainMask) {
  Frames plain = makeFrames();
  ASSERT_EQ(RunMaskWipe(callOver(plain, 0, 0), paintCentre), APPLY_OK);
  Frames edged = makeFrames();
  xtnFailMaskEdge(1);
  EXPECT_EQ(RunMaskWipe(callOver(edged, 2, 0x10), paintCentre), APPLY_OK);
  // Whole buffers can be compared, padding included, because both destinations started from the
  // same byte pattern.
  EXPECT_EQ(edged.dest, plain.dest);
}

TEST_F(MaskPipelineTest, FrameFormWithoutEdgeDrawsStraightIn) {
  for (FailurePolicy policy : {FailurePolicy::Strict, FailurePolicy::Quiet}) {
    Frames frames = makeFrames();
    const ApplyCall call = callOver(frames, 0, 0);
    resetMemoryCalls();
    ASSERT_EQ(RunFrameForm(call, policy,
                           [&](Frame target, const CoverageMask* region) {
                             // Without an edge the callback gets the real destination and no
                             // region, which is why the run needs no memory calls at all.
                             EXPECT_EQ(target.bits, frames.dest.data());
                             EXPECT_EQ(region, nullptr);
                             drawCentre(call, target, region);
                           }),
              APPLY_OK);
    EXPECT_EQ(memoryCallCount(), 0u);
    EXPECT_EQ(pixelByte(frames.dest, 3, 2), 0x11);
    EXPECT_EQ(pixelByte(frames.dest, 0, 0), 0x22);
  }
}

// Memory calls of the edge path: the mask (1, 2), the edge mask (3, 4), the work frame (5, 6).
TEST_F(MaskPipelineTest, FrameFormFailuresFollowThePolicy) {
  Frames plain = makeFrames();
  const ApplyCall plainCall = callOver(plain, 0, 0);
  // The expected fallback picture is drawn directly, without the pipeline, and has no edge.
  drawCentre(plainCall, plainCall.dest, nullptr);

  // Strict turns any listed failure into an error with the destination untouched. Quiet gives up
  // only when the first mask can't be had (calls 1 and 2); from call 3 on it reports success and
  // leaves the picture without its edge.
  const struct {
    FailurePolicy policy;
    uint32_t failingCall;  // 0: the edge treatment fails instead
    int16_t result;
    bool drawn;
  } cases[] = {
      {FailurePolicy::Strict, 1, APPLY_NO_MEMORY, false},
      {FailurePolicy::Strict, 2, APPLY_NO_MEMORY, false},
      {FailurePolicy::Strict, 3, APPLY_NO_MEMORY, false},
      {FailurePolicy::Strict, 6, APPLY_NO_MEMORY, false},
      {FailurePolicy::Strict, 0, APPLY_NO_MEMORY, false},
      {FailurePolicy::Quiet, 1, APPLY_NO_MEMORY, false},
      {FailurePolicy::Quiet, 2, APPLY_NO_MEMORY, false},
      {FailurePolicy::Quiet, 3, APPLY_OK, true},
      {FailurePolicy::Quiet, 4, APPLY_OK, true},
      {FailurePolicy::Quiet, 5, APPLY_OK, true},
      {FailurePolicy::Quiet, 6, APPLY_OK, true},
      {FailurePolicy::Quiet, 0, APPLY_OK, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.policy == FailurePolicy::Strict ? "strict" : "quiet")
                                    << ", failing call " << c.failingCall);
    // Fresh frames for each case, since an earlier case may have drawn into its destination.
    Frames frames = makeFrames();
    const std::vector<uint8_t> before = frames.dest;
    const ApplyCall call = callOver(frames, 2, 0);
    resetMemoryCalls();
    failMemoryCallNumber(c.failingCall);
    // Set in every round, so the edge failure armed by the strict row with 0 is switched off again
    // before the quiet row that follows it.
    xtnFailMaskEdge(c.failingCall == 0 ? 1 : 0);
    EXPECT_EQ(RunFrameForm(call, c.policy,
                           [&](Frame target, const CoverageMask* region) {
                             drawCentre(call, target, region);
                           }),
              c.result);
    EXPECT_EQ(frames.dest, c.drawn ? plain.dest : before);
  }
}

TEST_F(MaskPipelineTest, FrameFormEdgeLiesOnTheMarkedRegion) {
  Frames frames = makeFrames();
  // With a width of 1 the 3x3 region has a border of 8 pixels and one middle pixel at 3,2, so
  // border and middle can be checked apart.
  const ApplyCall call = callOver(frames, 1, 0);
  ASSERT_EQ(RunFrameForm(call, FailurePolicy::Strict,
                         [&](Frame target, const CoverageMask* region) {
                           drawCentre(call, target, region);
                         }),
            APPLY_OK);
  // The region's border takes the colour (red: blue byte 0); its middle and the outside stay.
  EXPECT_EQ(frames.dest[static_cast<size_t>(1) * RowStride(kWidth, 3) + 2 * 3 + 2], 0xFF);
  // Byte 0 is blue, which is 0 in the edge colour, so an edge that spread to one of these pixels
  // would change the value read here.
  EXPECT_EQ(pixelByte(frames.dest, 3, 2), 0x11);
  EXPECT_EQ(pixelByte(frames.dest, 0, 0), 0x22);
  EXPECT_EQ(pixelByte(frames.dest, 6, 4), 0x22);
}

}  // namespace
