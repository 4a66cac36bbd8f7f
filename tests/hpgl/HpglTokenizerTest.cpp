// How the full HPGL mode cuts a file into commands: terminators left out, escape sequences and
// PCL pages passed over, labels and encoded polylines read to their own ends.
#include "hpgl/HpglTokenizer.h"
#include "TestSupport.h"

namespace korvelin::test {
namespace {

// Feeds the bytes one at a time, with their index as the offset, and collects each command as soon
// as the tokenizer yields it. An end-of-file entry becomes the text "<end>", so a case can list it
// like a command. Empty input never enters the loop, so finish is not called and the list stays
// empty.
std::vector<std::string> commandsOf(const std::string& bytes)
{
    // The limit of 1000 is longer than any text in the table below, so cutting plays no part here.
    HpglTokenizer tokenizer(1000);
    std::vector<std::string> texts;
    HpglTokenizer::Command c;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        tokenizer.feed(static_cast<std::uint8_t>(bytes[k]), std::int64_t(k));
        // finish has to come after the last byte and before the last drain; otherwise the "SP0" of
        // "PU;SP0", which has no terminator, would be missing from the list.
        if (k + 1 == bytes.size())
            tokenizer.finish();
        while (tokenizer.next(c))
            texts.push_back(c.endOfFile ? "<end>" : c.text);
    }
    return texts;
}

struct TokenCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> commands;
};

class HpglTokenizerTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(HpglTokenizerTest, CutsTheCommands)
{
    EXPECT_EQ(commandsOf(GetParam().bytes), GetParam().commands);
}

using Texts = std::vector<std::string>;
// In PclDataSkipped the 4 before the W counts the data bytes: "PD;A" is passed over and "PA 1,1"
// is left. The literal of PclResetAndPageSetup is split after \x1b because the E would otherwise
// be read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(
    Files, HpglTokenizerTest,
    ::testing::Values(
        TokenCase{"Semicolons", "IN;PA 1,2;\r\n", Texts{"IN", "PA 1,2", "<end>"}},
        TokenCase{"MnemonicEndsParameters", "AA 5944,4565,180,5PU;", Texts{"AA 5944,4565,180,5", "PU"}},
        TokenCase{"MnemonicsRunTogether", "INNP8SP1;DI0,1DI1,0PU;", Texts{"IN", "NP8", "SP1", "DI0,1", "DI1,0", "PU"}},
        TokenCase{"LastCommandWithoutTerminator", "PU;SP0", Texts{"PU", "SP0"}},
        TokenCase{"LabelToEtx", "LBa;b,C\x03PU;", Texts{"LBa;b,C", "PU"}},
        TokenCase{"LabelTerminatorSetByDt", "DT#,1;LBx\x03y#PU;DT;LBz\x03",
                  Texts{"DT#,1", "LBx\x03y", "PU", "DT", "LBz"}},
        TokenCase{"InitialiseBringsBackEtx", "DT#;IN;LBa#\x03", Texts{"DT#", "IN", "LBa#"}},
        TokenCase{"SymbolMayBeALetter", "SMA;PA 1,1;", Texts{"SMA", "PA 1,1"}},
        TokenCase{"QuotedTextKeepsLetters", "CO \"PA; x\";PU;", Texts{"CO \"PA; x\"", "PU"}},
        TokenCase{"EncodedPolylineToSemicolon", "PE<=oA\xd5\n;PU;", Texts{"PE<=oA\xd5\n", "PU"}},
        TokenCase{"DeviceControl", "\x1b.Y\n\x1b.I81;;17:\x1b.N;19:\x1b.M500:\nIN;", Texts{"IN"}},
        TokenCase{"DeviceControlWithoutColon", "\x1b.I81;;17IN;", Texts{"IN"}},
        TokenCase{"EscapeEndsACommand", "PU\x1b.ZPA 1,1;", Texts{"PU", "PA 1,1"}},
        TokenCase{"PclResetAndPageSetup",
                  "\x1b"
                  "E\x1b&l1X\x1b&l1O\n\x1b%0BIN;",
                  Texts{"IN"}},
        TokenCase{"PclPageIsNotHpgl", "PU;\x1b%0APD;PA 9,9;\x1b*b3WPD;\x1b%1BPA 1,1;", Texts{"PU", "PA 1,1"}},
        TokenCase{"PclDataSkipped", "\x1b*b4WPD;APA 1,1;", Texts{"PA 1,1"}},
        TokenCase{"UniversalExitAndJobLanguage", "\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\r\nIN;", Texts{"IN"}},
        TokenCase{"JobSwitchesToPcl", "\x1b%-12345X@PJL ENTER LANGUAGE=PCL\nPD;\x1b%0BPU;", Texts{"PU"}},
        TokenCase{"ControlCharactersLeftOut", "P\nA 1,\r\n2;", Texts{"PA 1,2"}},
        TokenCase{"StrayCharacterStartsACommand", "#1;PU;", Texts{"#1", "PU"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HpglTokenizer, ALongCommandIsCutAtTheLimit)
{
    // With a limit of 4, "PA 10,10" keeps its first four characters, the space included, and is
    // flagged as cut. The offsets are all 0 because only the text and the flag are checked.
    HpglTokenizer tokenizer(4);
    for (const char c : std::string("PA 10,10;"))
        tokenizer.feed(static_cast<std::uint8_t>(c), 0);
    HpglTokenizer::Command c;
    ASSERT_TRUE(tokenizer.next(c));
    EXPECT_EQ(c.text, "PA 1");
    EXPECT_TRUE(c.cut);
}

}  // namespace
}  // namespace korvelin::test
