#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

// Raised when a stream cannot open or create its file; the caller reports it
// in its own words.
class EStreamError : public std::runtime_error
{
public:
    EStreamError(const QString &fileName, int errorCode);
    QString FileName;
    int ErrorCode; // errno of the failed call
};

// Sharing flags of the open call. Linux cannot lock a file against other
// processes, so they are accepted and ignored.
constexpr uint16_t fmShareCompat = 0;
constexpr uint16_t fmShareDenyNone = 0x40;

// A file with an explicit byte buffer of a size chosen by the caller. Every
// file access goes through the buffer: one system call per FBufSize bytes.
class TExtFileStream
{
public:
    TExtFileStream(const TExtFileStream &) = delete;
    TExtFileStream &operator=(const TExtFileStream &) = delete;
    virtual ~TExtFileStream();

    // Moves the file position and drops whatever the buffer holds.
    void SetNewPosition(int64_t position);
    int64_t Size() const;
    const QString &FileName() const { return FFileName; }

protected:
    // flags: open(2) flags. Throws EStreamError.
    TExtFileStream(const QString &fileName, int flags, uint32_t ABufSize);
    TExtFileStream(int handle, const QString &name, uint32_t ABufSize); // takes over handle
    struct SinkTag {};
    TExtFileStream(int, const QString &name, uint32_t ABufSize, SinkTag); // no file at all
    bool CloseHandle(); // false when close(2) reported an error

    int FHandle = -1;
    QString FFileName;
    int32_t FBufPos = -1;
    uint32_t FBufSize;
    std::vector<uint8_t> FBuffer;
};

// Buffered reading of bytes, integers and 8-bit text lines.
class TWriteFileStream;

class TReadFileStream : public TExtFileStream
{
public:
    TReadFileStream(const QString &fileName, uint16_t Share, uint32_t ABufSize);

    uint8_t ReadByte();
    uint16_t ReadWord();
    int32_t ReadInteger();
    int64_t ReadInt64();

    // The next text line without its end; see ReadLinePart for the rules.
    QByteArray ReadAnsiString();

    // Appends the next piece of the current line, at most limit bytes, to line.
    // Returns true when the line has ended (Delimiter tells how), false when the
    // limit stopped it and more of the line follows. A line ends at CR, LF, FF,
    // NUL or the end of the data; LFs directly after a CR-ended line are
    // skipped; control bytes other than TAB are dropped.
    bool ReadLinePart(QByteArray &line, qsizetype limit);

    // The same without copying: data points into the stream's buffer and stays
    // valid until the next read. A piece may be empty (a dropped control byte).
    bool ReadLineChunk(const char *&data, qsizetype &count, qsizetype limit);

    // The rest of the data to out, line by line under the same rules: every
    // line that keeps a byte is written with CR LF, empty lines are left out.
    // Bytes go from buffer to buffer without a call per line. With
    // stopAtBinary the copy stops at the first control byte the rules would
    // drop or a NUL byte (binary data) and returns false.
    bool CopyLines(TWriteFileStream &out, bool stopAtBinary = false);

    // Limits the data to length bytes from start (a section of the file); the
    // reader then behaves as if the file held just these bytes.
    void SetDataWindow(int64_t start, int64_t length);
    // Set when CopyLines copied a byte of 128 or above.
    bool HighBytes() const { return FHighBytes; }

    bool Eof() const
    {
        return FBufRead < FBufSize && FBufPos >= 0 && static_cast<uint32_t>(FBufPos) == FBufRead;
    }
    char Delimiter() const { return static_cast<char>(FDelim); }
    virtual void Reset();

    // Set when a read of the file failed (the failure reads as end of data).
    bool ReadError() const { return FReadError; }
    // Bytes dropped as control characters, and NUL bytes (which end a line).
    uint64_t ControlBytes() const { return FControlBytes; }
    uint64_t NulBytes() const { return FNulBytes; }

private:
    void Refill();
    bool Available() const { return FBufPos >= 0 && static_cast<uint32_t>(FBufPos) < FBufRead; }
    void Advance(uint32_t count); // consume count buffered bytes
    bool TakeByte(uint8_t &b);    // false (and b = 0) when the data is exhausted

    uint32_t FBufRead;
    int64_t FRemaining = -1; // bytes of the data window not yet read, -1 without one
    uint16_t FDelim = 0;
    bool FReadError = false;
    bool FHighBytes = false;
    uint64_t FControlBytes = 0;
    uint64_t FNulBytes = 0;
};

// What bytes a piece of data holds, for a job's %%DocumentData.
struct TByteKinds
{
    bool Controls = false; // below 32 other than TAB, CR, LF and FF
    bool High = false;     // 128 and above
};
void AddByteKinds(const uint8_t *data, size_t count, TByteKinds &kinds);

// Buffered writing of bytes, integers and text; text lines end with CR LF.
// A failed, short or unflushable write is remembered: Failed() tells whether
// every byte reached the file.
class TWriteFileStream : public TExtFileStream
{
public:
    // Creates the file or empties an existing one. Throws EStreamError.
    TWriteFileStream(const QString &fileName, uint16_t Share, uint32_t ABufSize);
    // Opens an existing file and writes at its end. Throws EStreamError.
    static std::unique_ptr<TWriteFileStream> Append(const QString &fileName, uint16_t Share, uint32_t ABufSize);
    // Writes to a copy of an open descriptor (standard output); name is for messages.
    static std::unique_ptr<TWriteFileStream> FromHandle(int handle, const QString &name, uint32_t ABufSize);
    // Hands each full buffer to sink instead of a file (a print job being sent);
    // sink returns false when the bytes did not get through.
    using TSink = std::function<bool(const char *data, size_t count)>;
    static std::unique_ptr<TWriteFileStream> ToSink(TSink sink, const QString &name, uint32_t ABufSize);
    ~TWriteFileStream() override;

    // Inline: texts go out byte by byte.
    void WriteByte(uint8_t Value)
    {
        if (FBufPos == static_cast<int32_t>(FBufSize) - 1)
            WriteBuffer();
        FBuffer[static_cast<size_t>(++FBufPos)] = Value;
    }
    void WriteChar(char Value) { WriteByte(static_cast<uint8_t>(Value)); }
    void WriteWord(uint16_t Value);
    void WriteInteger(int32_t Value);
    void WriteInt64(int64_t Value);

    void WriteAnsiString(QByteArrayView s) { WriteBytes(s.data(), s.size()); }
    void WriteAnsiStringLine(QByteArrayView s);
    void WriteAnsiString(const QByteArray &s) { WriteAnsiString(QByteArrayView(s)); }
    void WriteAnsiStringLine(const QByteArray &s) { WriteAnsiStringLine(QByteArrayView(s)); }
    void WriteAnsiString(const char *s) { WriteAnsiString(QByteArrayView(s)); }
    void WriteAnsiStringLine(const char *s) { WriteAnsiStringLine(QByteArrayView(s)); }
    // Text typed by the user: Windows-1252, unmappable characters as "?".
    void WriteAnsiString(const QString &s) { WriteAnsiString(ToAnsi(s)); }
    void WriteAnsiStringLine(const QString &s) { WriteAnsiStringLine(ToAnsi(s)); }
    void WriteUtf8StringLine(const QString &s) { WriteAnsiStringLine(s.toUtf8()); }
    void WriteWideString(const QString &s);
    void WriteWideStringLine(const QString &s);
    void WriteNewline() { WriteBytes("\r\n", 2); }
    // The parts one after another as one line: a line of numbers and words
    // without putting it together first.
    void WriteLineParts(std::initializer_list<QByteArrayView> parts);

    // Inline while the bytes fit into the buffer; a full buffer goes out only
    // when the next byte arrives.
    void WriteBytes(const char *data, qsizetype count)
    {
        if (count > 0 && count <= static_cast<qsizetype>(FBufSize) - 1 - FBufPos) {
            std::memcpy(FBuffer.data() + FBufPos + 1, data, static_cast<size_t>(count));
            FBufPos += static_cast<int32_t>(count);
        } else {
            WriteBytesThrough(data, count);
        }
    }

    // Copies exactly count bytes of the open regular file handle from offset,
    // read straight into the buffer; what the file no longer holds (it was
    // cut while being copied, or a read failed) is made up of spaces, so the
    // stream gets the length it announced. A large section grows the buffer
    // to a megabyte. kinds, when given, learns what the
    // file's bytes are; lastByte is the last byte written. Returns 0, or the
    // errno of the read that failed.
    int CopyFileSection(int handle, int64_t offset, int64_t count, TByteKinds *kinds, uint8_t &lastByte);

    // Writes the buffered bytes and flushes the file to the device.
    void Flush();
    // Back to the start of the file; unwritten buffered bytes are dropped.
    void Reset()
    {
        SetNewPosition(0);
        FWritten = 0;
    }

    // Writes the buffered bytes and closes; true when every byte written so far
    // reached the file. The destructor does the same.
    bool Close();
    bool Failed() const { return FFailed; }
    // errno of the first failed call, 0 when none is known (a sink that refused).
    int ErrorCode() const { return FErrorCode; }

    // Bytes written through this stream so far, buffered ones included.
    int64_t Position() const { return FWritten + FBufPos + 1; }
    // For a regular file: cuts the file back to position and goes on writing
    // there. False (and Failed) when the file cannot be cut.
    bool RewindTo(int64_t position);
    // Overwrites bytes at position (written before) without moving the stream.
    bool PatchAt(int64_t position, const QByteArray &bytes);

    static QByteArray ToAnsi(const QString &s);

private:
    friend class TReadFileStream; // CopyLines fills the buffer directly
    struct AppendTag {};
    TWriteFileStream(const QString &fileName, uint32_t ABufSize, AppendTag);
    TWriteFileStream(int handle, const QString &name, uint32_t ABufSize);
    TWriteFileStream(TSink sink, const QString &name, uint32_t ABufSize);
    void WriteBuffer(); // the buffered bytes to the file
    void WriteBytesThrough(const char *data, qsizetype count); // what the buffer has no room for
    void Fail(int errorCode);

    bool FFailed = false;
    int FErrorCode = 0;
    int64_t FWritten = 0;
    TSink FSink;
};
