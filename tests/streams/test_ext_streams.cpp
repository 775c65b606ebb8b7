/*
 * Exercises the buffered file streams with buffers as small as one byte, so that lines, integers
 * and copied sections fall across refills and flushes. Expected results come from hand-written
 * tables, from a slow model that applies the line rules byte by byte, or from the input data
 * itself. Written files are read back through QFile after an inner block has ended the writer,
 * since its last bytes may sit in the buffer until then. The random tests use constant seeds, and
 * their failure messages name the round and the buffer sizes.
 */
#include "streams/ExtStreams.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// One line as a reader returns it. A delim of 0 stands both for a NUL in the data and for the end
// of the data, so the two cannot be told apart here.
struct Line
{
    std::string text;
    int delim;
};

// Opening with WriteOnly truncates, so loops may reuse one name in the same folder. The QFile
// closes on return, which puts all bytes on disk before a stream opens the path.
QString WriteFile(const QTemporaryDir &dir, const std::string &bytes, const char *name = "in.bin")
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

std::vector<Line> ReadAll(const QString &path, uint32_t bufSize)
{
    TReadFileStream in(path, fmShareDenyNone, bufSize);
    std::vector<Line> lines;
    // The cap ends the loop if Eof never turns true; the comparison with the expected lines then
    // fails instead of the test hanging.
    while (!in.Eof() && lines.size() < 100000) {
        const QByteArray l = in.ReadAnsiString();
        lines.push_back({l.toStdString(), static_cast<unsigned char>(in.Delimiter())});
    }
    return lines;
}

// The line rules one byte at a time, straight from their definition, with its
// own copy of the buffer bookkeeping. The stream must deliver the same lines.
std::vector<Line> ReferenceLines(const std::string &data, uint32_t bufSize)
{
    size_t filePos = 0;
    // A pos of -1 means that the next read must refill. Starting with got equal to bufSize keeps
    // eof false before the first read, which is why an empty file still gives one empty line.
    int32_t pos = -1;
    uint32_t got = bufSize;
    std::vector<uint8_t> buf(bufSize);
    int delim = 0;
    // The end shows only after a refill that came up short and was used up. So the buffer size can
    // change the result: "a\n" in a buffer of 64 gives one line, but in a buffer of 2 the refill
    // was full, and one more read yields an extra empty line with delim 0.
    auto eof = [&] { return got < bufSize && pos >= 0 && static_cast<uint32_t>(pos) == got; };
    auto readByte = [&]() -> int {
        if (pos < 0) {
            got = static_cast<uint32_t>(std::min<size_t>(bufSize, data.size() - filePos));
            std::copy(data.begin() + static_cast<long>(filePos), data.begin() + static_cast<long>(filePos + got),
                      buf.begin());
            filePos += got;
            pos = 0;
        }
        // Past the end a read gives 0, which the loop below takes for a NUL that ends the line.
        if (static_cast<uint32_t>(pos) >= got)
            return 0;
        const int b = buf[static_cast<size_t>(pos++)];
        // Only a full buffer asks for another refill. A short one keeps pos equal to got, the
        // state eof looks for.
        if (static_cast<uint32_t>(pos) >= got && got == bufSize)
            pos = -1;
        return b;
    };
    std::vector<Line> lines;
    while (!eof()) {
        std::string s;
        for (;;) {
            if (eof()) {
                delim = 0;
                break;
            }
            int b = readByte();
            // delim still holds the end of the previous line here, so a CR swallows every LF
            // directly behind it. In "a\r\n\nb" both LFs go and b starts the second line; after an
            // LF nothing is skipped.
            while (b == 10 && delim == 13)
                b = readByte();
            delim = 0;
            if (b == 0 || b == 10 || b == 12 || b == 13) {
                delim = b;
                break;
            }
            // Control bytes other than tab vanish without ending the line, so "z\ay" becomes "zy".
            if (b == 9 || b >= 32)
                s.push_back(static_cast<char>(b));
        }
        lines.push_back({s, delim});
    }
    return lines;
}

// Comparing two vectors of Line needs this operator, and it must stay in the namespace of Line for
// the standard library to find it by argument-dependent lookup.
bool operator==(const Line &a, const Line &b) { return a.text == b.text && a.delim == b.delim; }

} // namespace

TEST(ReadFileStream, LineRules)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::vector<Line> lines;
    };
    // No case ends directly on a single LF, FF or NUL, because there the number of lines would
    // depend on the buffer size. The NUL case passes its length, since a string made from the
    // literal alone would stop at the NUL.
    const std::vector<Case> cases = {
        {"empty file", "", {{"", 0}}},
        {"no line end", "abc", {{"abc", 0}}},
        {"CR LF pairs", "a\r\nb\r\n", {{"a", 13}, {"b", 13}, {"", 0}}},
        {"all LFs after a CR are skipped", "a\r\n\nb", {{"a", 13}, {"b", 0}}},
        {"nothing skipped after LF", "a\n\nb", {{"a", 10}, {"", 10}, {"b", 0}}},
        {"tab kept, FF ends, BEL dropped", "x\ty\fz\ay", {{"x\ty", 12}, {"zy", 0}}},
        {"NUL ends a line", std::string("ab\0cd", 5), {{"ab", 0}, {"cd", 0}}},
        {"lone CR", "a\rb", {{"a", 13}, {"b", 0}}},
        {"high bytes kept", "\xe4\xff\x80", {{"\xe4\xff\x80", 0}}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = WriteFile(dir, c.bytes);
        // The large buffer takes each case in one refill; sizes 1 to 3 put refills between CR and
        // LF and inside the text.
        for (uint32_t bufSize : {65536u, 1u, 2u, 3u}) {
            const std::vector<Line> got = ReadAll(path, bufSize);
            // Must be an ASSERT: with differing counts the loop below would index past the end of
            // c.lines.
            ASSERT_EQ(got.size(), c.lines.size()) << c.name << " buffer " << bufSize;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].text, c.lines[i].text) << c.name << " line " << i << " buffer " << bufSize;
                EXPECT_EQ(got[i].delim, c.lines[i].delim) << c.name << " line " << i << " buffer " << bufSize;
            }
        }
    }
}

TEST(ReadFileStream, EofOnlyAfterShortRefill)
{
    QTemporaryDir dir;
    // Four bytes with a four-byte buffer: the refill was full, so Eof needs one more read.
    TReadFileStream in(WriteFile(dir, "abcd"), fmShareDenyNone, 4);
    EXPECT_FALSE(in.Eof());
    for (char c : std::string("abcd"))
        EXPECT_EQ(in.ReadByte(), static_cast<uint8_t>(c));
    EXPECT_FALSE(in.Eof());
    // This read finds nothing, returns 0 and makes the empty refill that turns Eof true. A caller
    // therefore can't tell it from a NUL in the file by the value alone.
    EXPECT_EQ(in.ReadByte(), 0);
    EXPECT_TRUE(in.Eof());
    EXPECT_EQ(in.ReadByte(), 0);
    // Reset must clear the end state as well as go back to the first byte.
    in.Reset();
    EXPECT_FALSE(in.Eof());
    EXPECT_EQ(in.ReadAnsiString(), QByteArray("abcd"));
}

TEST(ReadFileStream, IntegersAreLittleEndian)
{
    QTemporaryDir dir;
    // The bytes split into 2, 4 and 8. With a buffer of 3, refills fall inside the integer and
    // twice inside the 64-bit value, and the high last bytes 0x84 and 0x88 make both values
    // negative, which checks the sign.
    const std::string bytes("\x01\x02\x01\x02\x03\x84\x01\x02\x03\x04\x05\x06\x07\x88", 14);
    TReadFileStream in(WriteFile(dir, bytes), fmShareDenyNone, 3);
    EXPECT_EQ(in.ReadWord(), 0x0201);
    EXPECT_EQ(in.ReadInteger(), static_cast<int32_t>(0x84030201u));
    EXPECT_EQ(in.ReadInt64(), static_cast<int64_t>(0x8807060504030201ull));
}

TEST(ReadFileStream, FastReaderMatchesByteRules)
{
    // Random mixes of text, line ends and control bytes, across buffer sizes
    // that put buffer boundaries everywhere.
    std::mt19937 rng(4711);
    const char alphabet[] = {'a', 'b', '\t', '\r', '\n', '\f', '\0', '\x07', '\x1f', ' ', '\xe4', '\xff'};
    QTemporaryDir dir;
    for (int round = 0; round < 300; ++round) {
        std::string data;
        const int len = static_cast<int>(rng() % 200);
        for (int i = 0; i < len; ++i) {
            // Long plain runs as well, so the 16-byte scanner is exercised.
            if (rng() % 8 == 0)
                data.append(static_cast<size_t>(rng() % 40), 'x');
            // The braces add no terminating NUL, so sizeof is exactly the number of bytes to
            // choose from.
            data.push_back(alphabet[rng() % sizeof(alphabet)]);
        }
        const QString path = WriteFile(dir, data);
        // Sizes 16 and 17 lie at and just above the width of the scanner, the small ones below it,
        // so runs of x get cut at differing places.
        for (uint32_t bufSize : {1u, 2u, 5u, 16u, 17u, 64u, 65536u}) {
            ASSERT_TRUE(ReadAll(path, bufSize) == ReferenceLines(data, bufSize))
                << "round " << round << " buffer " << bufSize;
        }
    }
}

TEST(ReadFileStream, CopiedLinesMatchTheLines)
{
    // What CopyLines writes: every non-empty line of the byte rules with CR LF,
    // across reader and writer buffer sizes that split lines and line ends.
    std::mt19937 rng(815);
    // LF and CR stand here twice to make line ends, and so empty lines, more frequent.
    const char alphabet[] = {'a', '\t', '\r', '\n', '\f', '\0', '\x07', '\x1f', '\xe4', '\n', '\r'};
    QTemporaryDir dir;
    for (int round = 0; round < 60; ++round) {
        std::string data;
        const int len = static_cast<int>(rng() % 300);
        for (int i = 0; i < len; ++i) {
            if (rng() % 4 == 0)
                data.append(static_cast<size_t>(rng() % 50), static_cast<char>('0' + rng() % 10));
            data.push_back(alphabet[rng() % sizeof(alphabet)]);
        }
        const QString path = WriteFile(dir, data);
        for (uint32_t bufSize : {1u, 3u, 16u, 17u, 65536u}) {
            std::string want;
            // Dropping empty lines also drops the extra one that a full last buffer can bring, so
            // the wanted text is the same for each buffer size.
            for (const Line &l : ReferenceLines(data, bufSize))
                if (!l.text.empty())
                    want += l.text + "\r\n";
            const auto nuls = static_cast<uint64_t>(std::count(data.begin(), data.end(), '\0'));
            for (uint32_t outSize : {1u, 40u, 65536u}) {
                const QString outPath = dir.filePath(QStringLiteral("out.bin"));
                // The counters are copied out because the reader dies with the block, and the
                // block must end before the check so that the writer puts out its last bytes.
                uint64_t nulBytes = 0, controlBytes = 0;
                {
                    TWriteFileStream out(outPath, fmShareCompat, outSize);
                    out.WriteAnsiString("<"); // the copy goes on behind what is buffered
                    TReadFileStream in(path, fmShareDenyNone, bufSize);
                    in.CopyLines(out);
                    EXPECT_TRUE(in.Eof());
                    nulBytes = in.NulBytes();
                    controlBytes = in.ControlBytes();
                    out.WriteAnsiString(">");
                }
                QFile f(outPath);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                ASSERT_EQ(f.readAll().toStdString(), "<" + want + ">")
                    << "round " << round << " buffers " << bufSize << "/" << outSize;
                EXPECT_EQ(nulBytes, nuls);
                // Whatever is not text, tab, NUL or a line end has to be counted as a control
                // byte. For "a\x07\tb" three of four bytes are kept, so ControlBytes must be 1;
                // NULs have their own counter.
                const auto kept = static_cast<uint64_t>(std::count_if(data.begin(), data.end(), [](char c) {
                    const auto u = static_cast<unsigned char>(c);
                    return u >= 32 || u == 9 || u == 0 || u == 10 || u == 12 || u == 13;
                }));
                EXPECT_EQ(controlBytes, data.size() - kept);
            }
        }
    }
}

TEST(ReadFileStream, LinePartsJoinToTheLine)
{
    QTemporaryDir dir;
    const std::string data = std::string(100, 'x') + "\r\n" + std::string(7, 'y');
    TReadFileStream in(WriteFile(dir, data), fmShareDenyNone, 16);
    QByteArray part;
    std::vector<std::pair<int, bool>> parts;
    while (!in.Eof()) {
        // Cleared for each call so that its size is the length of one part.
        part.clear();
        const bool ended = in.ReadLinePart(part, 30);
        parts.emplace_back(static_cast<int>(part.size()), ended);
    }
    // The 100 bytes come as 30, 30, 30 and 10, and only the part that reaches the CR reports an
    // end. The LF adds nothing to the next part, and the end of the data ends the 7 bytes too.
    const std::vector<std::pair<int, bool>> want = {{30, false}, {30, false}, {30, false}, {10, true}, {7, true}};
    EXPECT_EQ(parts, want);
}

TEST(ReadFileStream, OpenFailures)
{
    QTemporaryDir dir;
    EXPECT_THROW(TReadFileStream(dir.filePath("missing.eps"), fmShareDenyNone, 64), EStreamError);
    // On Linux a plain read-only open of a folder succeeds and only reading fails, so the
    // constructor has to refuse it.
    EXPECT_THROW(TReadFileStream(dir.path(), fmShareDenyNone, 64), EStreamError); // a folder
}

TEST(WriteFileStream, BufferGoesOutWhenTheNextByteArrives)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    {
        TWriteFileStream out(path, fmShareCompat, 4);
        for (char c : std::string("abcd"))
            out.WriteChar(c);
        // Each check builds a new QFileInfo, because an existing one may answer from its cache.
        EXPECT_EQ(QFileInfo(path).size(), 0); // full, but not yet written
        out.WriteChar('e');
        EXPECT_EQ(QFileInfo(path).size(), 4);
        out.Flush();
        EXPECT_EQ(QFileInfo(path).size(), 5);
        // One byte, e, was flushed before. Of these five, four fill the buffer and the fifth
        // pushes them out, so the size goes from 5 to 9 and j waits for the destructor.
        out.WriteAnsiString(QByteArray("fghij")); // the same rule through the block copy
        EXPECT_EQ(QFileInfo(path).size(), 9);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abcdefghij"));
}

TEST(WriteFileStream, OperationBytes)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        std::function<void(TWriteFileStream &)> write;
        QByteArray bytes;
    };
    // Literals with a NUL inside pass their length, or QByteArray would cut them there. The ANSI
    // case covers a letter, the euro sign at 0x80 and a letter outside Windows-1252, which becomes
    // a question mark.
    const std::vector<Case> cases = {
        {"empty line", [](TWriteFileStream &o) { o.WriteAnsiStringLine(QByteArray()); }, "\r\n"},
        {"word", [](TWriteFileStream &o) { o.WriteWord(0x0201); }, QByteArray("\x01\x02", 2)},
        {"integer", [](TWriteFileStream &o) { o.WriteInteger(-2); }, QByteArray("\xfe\xff\xff\xff", 4)},
        {"int64", [](TWriteFileStream &o) { o.WriteInt64(0x0102030405060708LL); },
         QByteArray("\x08\x07\x06\x05\x04\x03\x02\x01", 8)},
        {"ansi text in Windows-1252", [](TWriteFileStream &o) { o.WriteAnsiStringLine(QStringLiteral("ä€Ω")); },
         QByteArray("\xe4\x80?\r\n")},
        {"utf-8 without mark", [](TWriteFileStream &o) { o.WriteUtf8StringLine(QStringLiteral("ä")); },
         QByteArray("\xc3\xa4\r\n")},
        {"wide line", [](TWriteFileStream &o) { o.WriteWideStringLine(QStringLiteral("A")); },
         QByteArray("A\0\r\0\n\0", 6)},
        {"reset overwrites from the start",
         [](TWriteFileStream &o) {
             o.WriteAnsiString("xyz");
             // Without this flush xyz might never reach the file, and the case would not show that
             // Reset goes back without truncating: a replaces x, and yz stay.
             o.Flush();
             o.Reset();
             o.WriteAnsiString("a");
         },
         "ayz"},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath("out.bin");
        {
            TWriteFileStream out(path, fmShareCompat, 3);
            c.write(out);
            EXPECT_TRUE(out.Close()) << c.name;
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes) << c.name;
    }
}

TEST(WriteFileStream, AppendExtendsTheFile)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "head", "app.txt");
    {
        auto out = TWriteFileStream::Append(path, fmShareCompat, 8);
        // Six bytes with the line end fit into the buffer of 8, so they reach the file when the
        // stream ends.
        out->WriteAnsiStringLine("tail");
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("headtail\r\n"));
    // Append does not create a missing file.
    EXPECT_THROW(TWriteFileStream::Append(dir.filePath("none.txt"), fmShareCompat, 8), EStreamError);
}

TEST(WriteFileStream, FullDeviceIsReported)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TWriteFileStream out("/dev/full", fmShareCompat, 4);
    // On /dev/full every write fails for lack of space. The 22 bytes exceed the buffer, so a write
    // has failed before Close, and Failed must tell so without an exception.
    out.WriteAnsiStringLine("more than four bytes");
    EXPECT_TRUE(out.Failed());
    EXPECT_FALSE(out.Close());
}

namespace {

TEST(WriteFileStream, FileSectionIsCopiedToItsLengthExactly)
{
    QTemporaryDir dir;
    std::string bytes;
    // Since 7 is odd, each run of 256 bytes holds every value once, so a section shifted by less
    // than 256 bytes does not match.
    for (int i = 0; i < 300000; ++i)
        bytes.push_back(static_cast<char>(i * 7 % 256));
    const QString in = WriteFile(dir, bytes);
    struct Case
    {
        const char *name;
        int64_t offset, count;
        uint32_t bufSize;
        std::string want; // the section, with spaces for what the file does not hold
        bool controls, high;
    };
    // The kinds follow from the pattern: byte 10 is 70, the letter F, and sets neither flag, while
    // the last ten bytes run from 218 to 253 and then from 4 to 25 and set both. Padding spaces
    // set none.
    const std::vector<Case> cases = {
        {"a section through several buffers", 5, 200000, 4096, bytes.substr(5, 200000), true, true},
        {"the whole file at once", 0, 300000, 1 << 20, bytes, true, true},
        {"longer than the file: padded", 299990, 20, 7, bytes.substr(299990) + std::string(10, ' '), true, true},
        {"beyond its end: all padding", 400000, 5, 64, std::string(5, ' '), false, false},
        {"text only", 10, 1, 64, bytes.substr(10, 1), false, false},
    };
    for (const Case &c : cases) {
        const QString out = dir.filePath(QStringLiteral("out.bin"));
        const int fd = ::open(QFile::encodeName(in).constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        TByteKinds kinds;
        uint8_t last = 0;
        {
            TWriteFileStream w(out, fmShareCompat, c.bufSize);
            w.WriteAnsiString("<");
            // A section that runs past the end of the file is no error: the result is 0 and the
            // missing bytes become spaces. The text before and after it shows that the copy keeps
            // its place among buffered writes.
            EXPECT_EQ(w.CopyFileSection(fd, c.offset, c.count, &kinds, last), 0) << c.name;
            w.WriteAnsiString(">");
            EXPECT_TRUE(w.Close());
        }
        ::close(fd);
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toStdString(), "<" + c.want + ">") << c.name;
        // The last byte of the section counts even when it is padding.
        EXPECT_EQ(last, static_cast<uint8_t>(c.want.back())) << c.name;
        EXPECT_EQ(kinds.Controls, c.controls) << c.name;
        EXPECT_EQ(kinds.High, c.high) << c.name;
    }
}

// Every byte value, alone among letters, where the wide scanners look at it
// and where the scalar rest does: what it makes of the data's kinds.
TEST(ByteKinds, EveryByteAtEveryKindOfPlace)
{
    // Taken in blocks of 64, index 70 lies in the second block, 127 ends it, and 195 falls in the
    // rest that starts at 192.
    const struct
    {
        const char *name;
        size_t length, at;
    } places[] = {
        {"first of a long run", 200, 0},    {"inside the second block", 200, 70},
        {"last of a wide step", 200, 127},  {"in the rest after the steps", 200, 195},
        {"alone", 1, 0},                    {"in a short run", 40, 39},
    };
    for (const auto &place : places)
        for (int b = 0; b < 256; ++b) {
            // The letter a sets no flag, so a flag can come only from the byte under test.
            std::vector<uint8_t> data(place.length, 'a');
            data[place.at] = static_cast<uint8_t>(b);
            TByteKinds kinds;
            AddByteKinds(data.data(), data.size(), kinds);
            // A NUL counts as a control here, unlike in the reader's ControlBytes. Byte 127 sets
            // neither flag.
            const bool control = b < 32 && b != 9 && b != 10 && b != 12 && b != 13;
            EXPECT_EQ(kinds.Controls, control) << place.name << ", byte " << b;
            EXPECT_EQ(kinds.High, b >= 128) << place.name << ", byte " << b;
        }
}

TEST(WriteFileStream, FileSectionReadErrorIsPaddedAndTold)
{
    const int fd = ::open("/proc/self/mem", O_RDONLY);
    ASSERT_GE(fd, 0) << "/proc/self/mem is needed for this test";
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.bin"));
    uint8_t last = 0;
    {
        TWriteFileStream w(out, fmShareCompat, 64);
        // Address 0 is not mapped, so the read fails with EIO. The error number comes back, yet
        // all 100 bytes are written as spaces to keep the length; a null pointer for the kinds is
        // allowed.
        EXPECT_EQ(w.CopyFileSection(fd, 0, 100, nullptr, last), EIO);
    }
    ::close(fd);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(100, ' '));
}

} // namespace

namespace {

// Into a pipe the kernel moves the bytes; what arrives is the same, padded alike.
TEST(WriteFileStream, FileSectionIntoAPipe)
{
    QTemporaryDir dir;
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes.push_back(static_cast<char>(i * 13 % 256));
    const QString in = WriteFile(dir, bytes);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const int fd = ::open(QFile::encodeName(in).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    uint8_t last = 0;
    {
        // The test closes its own write end right after this, so the stream must work on a
        // duplicate of the handle.
        auto w = TWriteFileStream::FromHandle(ends[1], QStringLiteral("Rohr"), 4096);
        ::close(ends[1]);
        w->WriteAnsiString("<");
        // From 15000 on the file holds 5000 bytes, and the other 5000 are padding. Nobody reads
        // yet, so all 10002 bytes must fit into the pipe, 64 KiB by default on Linux; a much
        // larger count would block here forever.
        EXPECT_EQ(w->CopyFileSection(fd, 15000, 10000, nullptr, last), 0);
        w->WriteAnsiString(">");
        EXPECT_TRUE(w->Close());
    }
    ::close(fd);
    std::string got;
    char buf[4096];
    // read returns 0 only once every write end is closed, both the stream's and the test's own.
    for (ssize_t n; (n = ::read(ends[0], buf, sizeof buf)) > 0;)
        got.append(buf, static_cast<size_t>(n));
    ::close(ends[0]);
    EXPECT_EQ(got, "<" + bytes.substr(15000) + std::string(5000, ' ') + ">");
    EXPECT_EQ(last, ' ');
}

} // namespace
