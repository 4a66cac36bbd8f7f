// The picture codec's plain C interface as the core sees it: each answer of the codec becomes
// the error the user is told (or the raster), the same through every function. A stand-in codec
// gives the answers; the tests restore the codec linked into the test program afterwards.
#include "CaseNames.h"

#include "masks/BmpPicture.h"
#include "masks/PictureCodec.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

// What the stand-in codec does: ask the sink for a raster of this size (when asked > 0) and fill
// it with one colour, tell the sink this size, and give this answer.
struct StandIn {
    int answer = KORVELIN_PICTURE_OK;
    int width = 2;
    int height = 1;
    bool askSink = true;
};
StandIn standIn;

int standInWork(KorvelinPictureSink* sink)
{
    sink->width = standIn.width;
    sink->height = standIn.height;
    if (standIn.askSink) {
        unsigned char* first = nullptr;
        std::size_t stride = 0;
        if (sink->raster(sink->context, standIn.width, standIn.height, &first, &stride) != 0)
            return KORVELIN_PICTURE_REFUSED;
        for (int y = 0; y < standIn.height; ++y)
            for (int x = 0; x < standIn.width * 3; x += 3) {
                first[std::size_t(y) * stride + std::size_t(x)] = 10;       // blue
                first[std::size_t(y) * stride + std::size_t(x) + 1] = 20;   // green
                first[std::size_t(y) * stride + std::size_t(x) + 2] = 240;  // red
            }
    }
    return standIn.answer;
}

const KorvelinPictureCodec StandInCodec{
    KORVELIN_PICTURE_CODEC_VERSION,
    [](const unsigned char*, std::size_t, int, KorvelinPictureSink* sink) { return standInWork(sink); },
    [](int, int, KorvelinPictureSink* sink) { return standInWork(sink); },
    [](const unsigned char*, int, int, std::size_t, int, int, KorvelinPictureSink* sink) { return standInWork(sink); }};

// The codec's three uses, as the core's callers reach them.
struct Use {
    const char* name;
    std::function<Bitmap()> run;
};

const Use Uses[] = {
    {"DecodeBytes", [] { return decodeBmpBytes("BM not read by the stand-in"); }},
    {"Scale", [] { return scalePicture(Bitmap(4, 4), 3, 2); }},
};

struct Answer {
    const char* name;
    StandIn codec;
    std::string message;  // empty: the raster comes back
};

const Answer Answers[] = {
    {"Picture", {KORVELIN_PICTURE_OK, 2, 1, true}, ""},
    {"NotValid", {KORVELIN_PICTURE_NOT_VALID, 0, 0, false}, "Bitmap image is not valid"},
    {"OutOfMemoryNamesWhatAndSize",
     {KORVELIN_PICTURE_NO_MEMORY, 300, 200, false},
     "Out of memory for the bitmap mask: 300 \u00d7 200 pixels, 0.2 MiB"},
    {"RasterPastTheLimits", {KORVELIN_PICTURE_OK, 40000, 5, true}, "raster too large"},
    {"UnknownAnswer", {99, 0, 0, false}, "Bitmap image is not valid"},
};

class StandInCodecTest : public ::testing::Test {
protected:
    void SetUp() override { usePictureCodec(&StandInCodec); }
    void TearDown() override { usePictureCodec(korvelin_picture_codec()); }
};

class PictureCodecAnswers : public StandInCodecTest, public ::testing::WithParamInterface<std::tuple<Use, Answer>> {};

TEST_P(PictureCodecAnswers, BecomeTheErrorTheUserIsTold)
{
    const auto& [use, answer] = GetParam();
    standIn = answer.codec;
    const RasterPurpose purpose("the bitmap mask");
    try {
        const Bitmap raster = use.run();
        EXPECT_EQ(answer.message, "") << "no error came back";
        ASSERT_EQ(raster.width(), 2);
        ASSERT_EQ(raster.height(), 1);
        EXPECT_EQ(raster.pixel(1, 0), rgb(240, 20, 10));
    } catch (const RasterTooLarge&) {
        EXPECT_EQ(answer.message, "raster too large");
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), answer.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Codec, PictureCodecAnswers,
                         ::testing::Combine(::testing::ValuesIn(Uses), ::testing::ValuesIn(Answers)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The file descriptor the codec could not read is told as the file's access error.
TEST_F(StandInCodecTest, AnUnreadableFileIsAnAccessError)
{
    standIn = {KORVELIN_PICTURE_UNREADABLE, 0, 0, false};
    EXPECT_THROW(
        {
            try {
                codecDecodeBmpFile(0, 1);
            } catch (const IoError& error) {
                EXPECT_EQ(error.code(), IoError::AccessDenied);
                throw;
            }
        },
        IoError);
}

}  // namespace
}  // namespace korvelin::test
