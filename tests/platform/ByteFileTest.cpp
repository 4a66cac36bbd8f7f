// Input files read from memory: the same bytes, size, positions, end and errors as a file on disk
// holding them, so the readers and their tests can take bytes without writing a file first.
#include "platform/ByteFile.h"
#include "CaseNames.h"
#include "TestSupport.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

struct Contents {
    const char* name;
    std::string bytes;
};

// Bytes whose values differ from position to position, across the reader's buffer of 64 KiB.
std::string varied(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Everything a reader sees of the file: its size, then each byte with its position, then how
// the read past the end fails.
struct Reading {
    std::int64_t size = 0;
    std::string bytes;
    std::int64_t endPosition = 0;
    int endCode = 0;
    std::string endMessage;
    ErrorSubject::Kind endSubject = ErrorSubject::Kind::None;
    std::string endSubjectName;
};

Reading readAll(ByteFile& file)
{
    Reading r;
    file.reset();
    r.size = file.size();
    for (std::int64_t i = 0; i < r.size; ++i) {
        EXPECT_EQ(file.position(), i);
        r.bytes.push_back(char(file.readByte()));
    }
    r.endPosition = file.position();
    try {
        file.readByte();
    } catch (const IoError& e) {
        r.endCode = e.code();
        r.endMessage = e.what();
        r.endSubject = e.subject().kind;
        r.endSubjectName = e.subject().name;
    }
    return r;
}

class FromMemory : public ::testing::TestWithParam<Contents> {};

TEST_P(FromMemory, ReadsAsTheFileHoldingTheSameBytes)
{
    TempDir dir;
    ByteFile disk;
    disk.assign(dir.write("plot.plt", GetParam().bytes));
    ByteFile memory;
    memory.assignBytes("plot.plt", GetParam().bytes);
    EXPECT_TRUE(memory.inMemory());
    EXPECT_FALSE(disk.inMemory());

    const Reading fromDisk = readAll(disk);
    const Reading fromMemory = readAll(memory);
    EXPECT_EQ(fromMemory.size, std::int64_t(GetParam().bytes.size()));
    EXPECT_EQ(fromMemory.size, fromDisk.size);
    EXPECT_TRUE(fromMemory.bytes == GetParam().bytes);
    EXPECT_TRUE(fromDisk.bytes == GetParam().bytes);
    EXPECT_EQ(fromMemory.endPosition, fromDisk.endPosition);
    EXPECT_EQ(fromMemory.endCode, IoError::ReadBeyondEnd);
    EXPECT_EQ(fromMemory.endCode, fromDisk.endCode);
    EXPECT_EQ(fromMemory.endMessage, fromDisk.endMessage);
    EXPECT_EQ(fromMemory.endSubject, ErrorSubject::Kind::File);
    EXPECT_EQ(fromDisk.endSubject, ErrorSubject::Kind::File);
    // The file on disk is named by its full path; the bytes by the name they were given.
    EXPECT_EQ(fromDisk.endSubjectName, fullPath(dir.file("plot.plt")));
    EXPECT_EQ(fromMemory.endSubjectName, "plot.plt");

    // Opening again rewinds, as a pass does.
    memory.reset();
    if (!GetParam().bytes.empty()) {
        EXPECT_EQ(char(memory.readByte()), GetParam().bytes[0]);
    }
    EXPECT_EQ(memory.position(), GetParam().bytes.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, FromMemory,
    ::testing::Values(Contents{"Empty", ""}, Contents{"OneByte", "A"}, Contents{"Plot", "IN;PA 1,2;PD;PA 3,4;PU;\r\n"},
                      Contents{"ZeroBytes", std::string(5, '\0')}, Contents{"OneBuffer", varied(1 << 16)},
                      Contents{"PastOneBuffer", varied((1 << 16) + 1)}, Contents{"SeveralBuffers", varied(140000)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FromMemory, IsNotOpenUntilResetNorAfterClose)
{
    ByteFile memory;
    memory.assignBytes("drill.drd", std::string("M48"));
    EXPECT_FALSE(memory.isOpen());
    EXPECT_THROW(memory.size(), IoError);
    EXPECT_THROW(memory.readByte(), IoError);
    memory.reset();
    EXPECT_TRUE(memory.isOpen());
    EXPECT_EQ(memory.readByte(), 'M');
    memory.close();
    EXPECT_FALSE(memory.isOpen());
    EXPECT_THROW(memory.readByte(), IoError);
    memory.reset();
    EXPECT_EQ(memory.readByte(), 'M') << "closing keeps the bytes";
}

TEST(FromMemory, KeepsItsOwnCopyAndGivesWayToAFileAssignedAfter)
{
    TempDir dir;
    std::string bytes = "PA 1,1;";
    ByteFile file;
    file.assignBytes("copy.plt", bytes);
    bytes = "changed";
    file.reset();
    EXPECT_EQ(file.readByte(), 'P');

    file.assign(dir.write("disk.plt", "SP1;"));
    EXPECT_FALSE(file.inMemory());
    EXPECT_TRUE(file.memoryBytes().empty());
    file.reset();
    EXPECT_EQ(file.size(), 4);
    EXPECT_EQ(file.readByte(), 'S');
}

}  // namespace
}  // namespace korvelin::test
