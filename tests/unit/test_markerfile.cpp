/*
 * Checks marker files byte by byte: a file is a version, a count and three fields for each marker,
 * all 32 bits wide and little-endian. Tests build such bytes with Fields or let a store write
 * them, then read them back and compare bit patterns, so that NaNs and negative zeros count
 * exactly. Further tests cover damaged files, appending, the cutting of long paths, and saves that
 * must fail without touching the old file. Those last ones run in a child process, because they
 * change limits or the user of the whole process.
 */
#include <gtest/gtest.h>

#include <math.h>
#include <stdint.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mapdata.h"
#include "temp_folder.h"
#include "tier0/platform.h"
#include "vector_bits.h"

#if !defined(_WIN32)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#endif

using namespace std::string_literals;

namespace
{
// Write and Read take the map name and add the extension themselves; kFileName is what must then
// lie in the folder.
const char kMap[] = "de_test";
const char kFileName[] = "de_test.vekdat";
// The bit patterns of the floats 1, 2 and 3.
const uint32_t kOne = 0x3f800000, kTwo = 0x40000000, kThree = 0x40400000;

// The little-endian bytes of 32-bit fields.
std::string Fields(const std::vector<uint32_t>& values)
{
    // Shifting makes the order independent of the machine: 0x3f800000 gives the bytes 00 00 80 3f.
    // The inner cast keeps the low eight bits.
    std::string bytes;
    for (uint32_t value : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(static_cast<unsigned char>(value >> shift));
    return bytes;
}

// Comparing floats would fail for equal NaNs and pass for zeros of different sign; bits do
// neither.
std::vector<VectorBits> MarkerBitsOf(const CMapData& store)
{
    std::vector<VectorBits> markers;
    for (int i = 0; i < store.GetVectorCount(); ++i)
        markers.push_back(BitsOf(store.GetVector(i)));
    return markers;
}

// Markers go in through AddVector, so an equal marker given twice is stored once.
CMapData StoreOf(const std::vector<Vector>& markers)
{
    CMapData store;
    for (const Vector& v : markers)
        store.AddVector(v);
    return store;
}

TEST(MarkerFile, WritesTheExactBytesAndReadsThemBack)
{
    struct Case
    {
        const char* name;
        std::vector<Vector> markers;
        std::string bytes;
    };
    // The s suffix is needed because the bytes hold NULs; a plain literal would end at the second
    // byte. One marker takes 4 + 4 + 12 = 20 bytes.
    const Case cases[] = {
        {"empty store", {}, "\x01\x00\x00\x00\x00\x00\x00\x00"s},
        {"one marker",
         {Vector(1.0f, 2.0f, 3.0f)},
         "\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x00\x40\x00\x00\x40\x40"s},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        ASSERT_TRUE(StoreOf(c.markers).Write(folder.Dir().c_str(), kMap)) << c.name;
        EXPECT_EQ(ReadBytes(folder.Path() / kFileName), c.bytes) << c.name;

        // A separate store, so that whatever it holds can only have come from the file.
        CMapData reader;
        EXPECT_TRUE(reader.Read(folder.Dir().c_str(), kMap)) << c.name;
        EXPECT_EQ(reader.GetVersion(), 1) << c.name;
        EXPECT_EQ(MarkerBitsOf(reader), MarkerBitsOf(StoreOf(c.markers))) << c.name;
    }
}

TEST(MarkerFile, MarkersSurviveBitForBit)
{
    // No two of these are equal as floats, so AddVector takes all four, and the last one reads as
    // zero in each coordinate but has two sign bits to keep.
    const std::vector<VectorBits> markers = {
        {0x7fc00000, 0x7f800001, 0xffc12345}, // quiet, signalling and negative NaN
        {0x7f800000, 0xff800000, 0x80000000}, // infinities and negative zero
        {0x00000001, 0x3fc00000, 0xc2c80000}, // a denormal, 1.5, -100
        {0x80000000, 0x00000000, 0x80000000},
    };
    CMapData store;
    // The expected file starts with version 1 and the count 4; with 12 bytes for each marker it
    // has 56 bytes.
    std::vector<uint32_t> fields = {1, static_cast<uint32_t>(markers.size())};
    for (const VectorBits& bits : markers)
    {
        store.AddVector(FromBits(bits));
        fields.insert(fields.end(), bits.begin(), bits.end());
    }
    // Shows that storing alone has not changed a bit, for example by turning the signalling NaN
    // into a quiet one, before the file comes into play.
    ASSERT_EQ(MarkerBitsOf(store), markers);

    TempFolder folder;
    ASSERT_TRUE(store.Write(folder.Dir().c_str(), kMap));
    EXPECT_EQ(ReadBytes(folder.Path() / kFileName), Fields(fields));
    CMapData reader;
    ASSERT_TRUE(reader.Read(folder.Dir().c_str(), kMap));
    EXPECT_EQ(MarkerBitsOf(reader), markers);
}

// Whatever a file holds, Read answers true with the whole fields it finds.
TEST(MarkerFile, ReadTakesTheWholeFieldsOfShortAndDamagedFiles)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int version;
        std::vector<VectorBits> markers;
    };
    // A field or record that is cut short is dropped whole: a part of a version leaves 0, and 5
    // bytes after two records are less than the 12 of a third. The count is an upper limit and is
    // signed, so -1 gives no markers, and a huge count ends where the file does. Records are taken
    // as they are: unlike AddVector, Read keeps the same marker twice.
    const Case cases[] = {
        {"empty file", "", 0, {}},
        {"part of a version", "\x07\x00\x00"s, 0, {}},
        {"version only", Fields({7}), 7, {}},
        {"part of a count", Fields({7}) + "\x01\x00\x00"s, 7, {}},
        {"any version", Fields({0xdeadbeef, 0}), static_cast<int>(0xdeadbeef), {}},
        {"count -1", Fields({1, 0xffffffff, kOne, kTwo, kThree}), 1, {}},
        {"most negative count", Fields({1, 0x80000000, kOne, kTwo, kThree}), 1, {}},
        {"count 0 before a record", Fields({1, 0, kOne, kTwo, kThree}), 1, {}},
        {"count 3 with two records and 5 bytes",
         Fields({1, 3, 1, 2, 3, 4, 5, 6}) + "\x01\x02\x03\x04\x05"s,
         1,
         {{1, 2, 3}, {4, 5, 6}}},
        {"huge count with one record", Fields({1, 0x7fffffff, 1, 2, 3}), 1, {{1, 2, 3}}},
        {"bytes after the last record", Fields({1, 1, 1, 2, 3, 4, 5, 6}), 1, {{1, 2, 3}}},
        {"the same marker twice",
         Fields({1, 2, kOne, kTwo, kThree, kOne, kTwo, kThree}),
         1,
         {{kOne, kTwo, kThree}, {kOne, kTwo, kThree}}},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        WriteBytes(folder.Path() / kFileName, c.bytes);
        CMapData store;
        EXPECT_TRUE(store.Read(folder.Dir().c_str(), kMap)) << c.name;
        EXPECT_EQ(store.GetVersion(), c.version) << c.name;
        EXPECT_EQ(MarkerBitsOf(store), c.markers) << c.name;
    }
}

// Files of several thousand markers, whole and cut inside a record.
TEST(MarkerFile, ReadsLongFilesToTheirLastWholeRecord)
{
    // The count is what the header claims, records is what the file really holds, and tail is
    // appended after them.
    struct Case
    {
        uint32_t count;
        size_t records;
        std::string tail;
    };
    // The cases are a count that fits, a count of 10000 with 9000 records and part of another, and
    // 12000 records of which the count admits 5000.
    const Case cases[] = {
        {10000, 10000, ""}, {10000, 9000, "\x01\x02\x03\x04\x05"s}, {5000, 12000, ""}};
    for (const Case& c : cases)
    {
        std::vector<uint32_t> fields = {1, c.count};
        std::vector<VectorBits> expected;
        // Each record differs from its neighbours, so one that is lost, doubled or shifted shows
        // up.
        for (uint32_t k = 0; k < c.records; ++k)
        {
            fields.insert(fields.end(), {k, k + 1, k + 2});
            if (k < c.count)
                expected.push_back({k, k + 1, k + 2});
        }
        TempFolder folder;
        WriteBytes(folder.Path() / kFileName, Fields(fields) + c.tail);
        CMapData store;
        ASSERT_TRUE(store.Read(folder.Dir().c_str(), kMap)) << c.count << " " << c.records;
        // Compared as a bool, so that a failure reports the two numbers and not the contents of
        // the lists.
        EXPECT_TRUE(MarkerBitsOf(store) == expected) << c.count << " " << c.records;
    }
}

// The file's markers go after those held, also when the list must grow.
TEST(MarkerFile, ReadAppendsAfterTheMarkersHeld)
{
    struct Case
    {
        const char* name;
        std::vector<VectorBits> held;
        std::vector<VectorBits> inFile;
    };
    // A hundred records after three held ones make the list grow while it has markers to keep.
    std::vector<VectorBits> hundred;
    for (uint32_t k = 0; k < 100; ++k)
        hundred.push_back({k, k + 1, k + 2});
    // In the first case the file repeats the marker held, and both must stay, which gives three.
    // The held markers of one case must differ from each other, as they go in through AddVector.
    const Case cases[] = {
        {"one held, two read", {{kOne, kTwo, kThree}}, {{kOne, kTwo, kThree}, {4, 5, 6}}},
        {"three held, a hundred read",
         {{kOne, kTwo, kThree}, {kTwo, kThree, kOne}, {kThree, kOne, kTwo}},
         hundred},
    };
    for (const Case& c : cases)
    {
        std::vector<uint32_t> fields = {1, static_cast<uint32_t>(c.inFile.size())};
        for (const VectorBits& bits : c.inFile)
            fields.insert(fields.end(), bits.begin(), bits.end());
        TempFolder folder;
        WriteBytes(folder.Path() / kFileName, Fields(fields));
        CMapData store;
        for (const VectorBits& bits : c.held)
            store.AddVector(FromBits(bits));
        ASSERT_TRUE(store.Read(folder.Dir().c_str(), kMap)) << c.name;
        std::vector<VectorBits> expected = c.held;
        expected.insert(expected.end(), c.inFile.begin(), c.inFile.end());
        EXPECT_EQ(MarkerBitsOf(store), expected) << c.name;
    }
}

TEST(MarkerFile, SaveWritesVersion1AndReplacesTheWholeFile)
{
    TempFolder folder;
    // The old file has 11 fields and the new one 8, so writing over it without cutting it would
    // leave 12 old bytes at the end.
    WriteBytes(folder.Path() / kFileName, Fields({7, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    CMapData store;
    ASSERT_TRUE(store.Read(folder.Dir().c_str(), kMap));
    ASSERT_EQ(store.GetVersion(), 7);
    // Read as floats these bits are tiny denormals, so all three markers lie within the radius and
    // the first is found. DelVector then removes {1, 2, 3}.
    ASSERT_TRUE(store.IsWithinRadius(FromBits({1, 2, 3}), 1.0f));
    ASSERT_TRUE(store.DelVector());

    ASSERT_TRUE(store.Write(folder.Dir().c_str(), kMap));
    EXPECT_EQ(ReadBytes(folder.Path() / kFileName), Fields({1, 2, 4, 5, 6, 7, 8, 9}));
    // The marker file is alone in the folder: the save has left no helper file behind.
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{kFileName});
}

// The path is at most 259 characters of the directory, then the map name
// and ".vekdat", cut to 292 characters in all.
TEST(MarkerFile, PathIsCutAtItsBounds)
{
    const size_t kLongDirectory = 259;
    struct Case
    {
        const char* name;
        size_t directoryLength; // 0: the folder itself
        std::string directorySuffix;
        std::string map;
        std::string fileName;
    };
    // With 259 characters of directory, 33 are left for the name. Forty letters are cut to 33,
    // thirty leave room for ".ve", and 26 with the 7 of ".vekdat" fit exactly. The directory is
    // cut first and by itself, so the suffix in the fourth case vanishes and the whole file name
    // still fits.
    const Case cases[] = {
        {"map name cut", kLongDirectory, "", std::string(40, 'm'), std::string(33, 'm')},
        {"extension cut", kLongDirectory, "", std::string(30, 'm'), std::string(30, 'm') + ".ve"},
        {"just fits", kLongDirectory, "", std::string(26, 'm'), std::string(26, 'm') + ".vekdat"},
        {"directory cut", kLongDirectory, "ignored" CORRECT_PATH_SEPARATOR_S, "m", "m.vekdat"},
        {"empty map name", 0, "", "", ".vekdat"},
    };
    for (const Case& c : cases)
    {
        TempFolder root;
        std::string dir = root.NestedDir(c.directoryLength);
        // Guards the sums above: NestedDir returns the folder itself when that is already as long
        // as asked.
        ASSERT_EQ(dir.size(), std::max(c.directoryLength, root.Dir().size())) << c.name;
        // The folder named by the suffix is not created, so the save can succeed only if the
        // suffix is cut off.
        std::string givenDir = dir + c.directorySuffix;

        EXPECT_TRUE(StoreOf({Vector(1, 2, 3)}).Write(givenDir.c_str(), c.map.c_str())) << c.name;
        EXPECT_EQ(FolderNames(dir), std::vector<std::string>{c.fileName}) << c.name;
        CMapData reader;
        // Read must cut the path in the same way as Write, or it would look for another file.
        EXPECT_TRUE(reader.Read(givenDir.c_str(), c.map.c_str())) << c.name;
        EXPECT_EQ(reader.GetVectorCount(), 1) << c.name;
    }
}

TEST(MarkerFile, MissingFolderOrFileFails)
{
    TempFolder folder;
    std::string missing = folder.Dir() + "missing" CORRECT_PATH_SEPARATOR_S;
    // Write does not create the folder it is given, which the empty parent folder confirms.
    EXPECT_FALSE(StoreOf({Vector(1, 2, 3)}).Write(missing.c_str(), kMap));
    EXPECT_TRUE(FolderNames(folder.Path()).empty());

    CMapData store;
    EXPECT_FALSE(store.Read(missing.c_str(), kMap));
    // Here the folder exists and just the file is missing.
    EXPECT_FALSE(store.Read(folder.Dir().c_str(), kMap));
    EXPECT_EQ(store.GetVectorCount(), 0);
}

#if !defined(_WIN32)
// The exit code of body run in a child process, or -1 when it did not exit.
int RunInChild(const std::function<int()>& body)
{
    // What body changes in the child, such as limits or user IDs, does not reach the test process.
    // A failed expectation in the child would not be seen either, so body reports through its exit
    // code.
    pid_t child = fork();
    // Unlike exit, _exit runs no exit handlers, and as it does not return, the child's copies of
    // the test's objects are not destroyed. The destructor of a TempFolder would otherwise delete
    // the folder that the parent still checks.
    if (child == 0)
        _exit(body());
    int status = 0;
    // Covers a failed fork, a failed wait and a child ended by a signal.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
#endif

// A save that cannot be written whole answers false and keeps the old file.
TEST(MarkerFile, FailedSaveLeavesTheOldFile)
{
#if defined(_WIN32)
    GTEST_SKIP() << "needs a per-process file-size limit";
#else
    TempFolder folder;
    ASSERT_TRUE(StoreOf({Vector(1, 2, 3), Vector(4, 5, 6)}).Write(folder.Dir().c_str(), kMap));
    const std::string before = ReadBytes(folder.Path() / kFileName);
    // A thousand different markers need 8 + 12000 bytes, well over the limit of 4096 set below,
    // while the old file takes 32.
    CMapData large;
    for (int i = 0; i < 1000; ++i)
        large.AddVector(Vector(static_cast<float>(i), 0, 0));

    // The child answers 0 when Write fails as it must, 1 when Write claims success and 2 when the
    // limit could not be set.
    int answer = RunInChild(
        [&]
        {
            const rlim_t kLimit = 4096;
            rlimit limit = {kLimit, kLimit};
            // Going over the limit raises SIGXFSZ, which by default ends the process. Once it is
            // ignored, the write call fails instead and Write can report that.
            if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 2;
            return large.Write(folder.Dir().c_str(), kMap) ? 1 : 0;
        });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(ReadBytes(folder.Path() / kFileName), before);
    // No partly written helper file may remain after the failure.
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{kFileName});
#endif
}

// A marker file the saving process may not write is not replaced.
TEST(MarkerFile, ReadOnlyFileIsNotReplaced)
{
#if defined(_WIN32)
    GTEST_SKIP() << "needs an unprivileged child process";
#else
    const uid_t kNobody = 65534;
    TempFolder folder;
    // The child may switch to another user, who must be able to create files in this folder.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    ASSERT_TRUE(StoreOf({Vector(1, 2, 3)}).Write(folder.Dir().c_str(), kMap));
    // Not even the owner may write the file. The folder stays writable, so replacing the file by
    // renaming another over it would still be possible, and Write has to refuse that by itself.
    std::filesystem::permissions(folder.Path() / kFileName,
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    const std::string before = ReadBytes(folder.Path() / kFileName);

    int answer = RunInChild(
        [&]
        {
            // Root may write whatever the permission bits say, so it has to give up its rights
            // first. The group goes before the user, because after setuid the process may no
            // longer change its group.
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
                return 2;
            CMapData store = StoreOf({Vector(7, 8, 9)});
            // Saving under another name first proves that the folder can be written, so that a
            // failure of the next save is due to the read-only file.
            if (!store.Write(folder.Dir().c_str(), "other"))
                return 2;
            return store.Write(folder.Dir().c_str(), kMap) ? 1 : 0;
        });
    // The setup was not possible here, which says nothing about Write, so the test is skipped and
    // does not fail.
    if (answer == 2)
        GTEST_SKIP() << "no unprivileged user may write the temporary folder";
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(ReadBytes(folder.Path() / kFileName), before);
    // Besides the old file there is just the one from the trial save.
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{kFileName, "other.vekdat"}));
#endif
}
} // namespace
