#include "streams/ExtStreams.h"
#include "util/Cp1252.h"
#include <cstdlib>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

QByteArray NativeName(const QString &fileName) { return fileName.toLocal8Bit(); }

// Index of the first byte below 32 other than TAB in [p, end), or end - p;
// the bits of the bytes looked at are ORed into seen.
// Runs over the buffer in 16-byte steps: the line reader spends its time here.
size_t FindControlByte(const uint8_t *p, const uint8_t *end, uint8_t &seen)
{
    const uint8_t *q = p;
#ifdef __SSE2__
    const __m128i limit = _mm_set1_epi8(31);
    const __m128i tab = _mm_set1_epi8(9);
    __m128i bits = _mm_setzero_si128();
    while (end - q >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
        bits = _mm_or_si128(bits, v);
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, limit), v); // v <= 31
        const __m128i hit = _mm_andnot_si128(_mm_cmpeq_epi8(v, tab), low);
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) {
            if (_mm_movemask_epi8(bits) != 0)
                seen |= 0x80;
            return static_cast<size_t>(q - p) + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
        q += 16;
    }
    if (_mm_movemask_epi8(bits) != 0)
        seen |= 0x80;
#endif
    while (q < end && (*q >= 32 || *q == 9))
        seen |= *q++;
    return static_cast<size_t>(q - p);
}

size_t FindControlByte(const uint8_t *p, const uint8_t *end)
{
    uint8_t seen = 0;
    return FindControlByte(p, end, seen);
}

// Copies bytes from p to o up to the first byte below 32 other than TAB,
// looking at no more than room bytes; returns how many it copied. Whole
// blocks are stored, so o must have room bytes of space.
// Bytes of 128 and above seen on the way are reported in high (the job says
// whether it is 7-bit clean).
#ifndef __SSE2__
size_t CopyPlainRunScalar(const uint8_t *p, ptrdiff_t room, uint8_t *o, bool &high)
{
    ptrdiff_t i = 0;
    uint8_t seen = 0;
    while (i < room && (p[i] >= 32 || p[i] == 9)) {
        seen |= p[i];
        o[i] = p[i];
        ++i;
    }
    high = high || (seen & 0x80) != 0;
    return static_cast<size_t>(i);
}
#endif

#ifdef __SSE2__
size_t CopyPlainRunSse2(const uint8_t *p, ptrdiff_t room, uint8_t *o, bool &high)
{
    const __m128i limit = _mm_set1_epi8(31);
    const __m128i tab = _mm_set1_epi8(9);
    __m128i seen = _mm_setzero_si128();
    ptrdiff_t i = 0;
    for (; room - i >= 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + i), v);
        // Bytes behind a control byte are in the data too, so they may count.
        seen = _mm_or_si128(seen, v);
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, limit), v); // v <= 31
        const int mask = _mm_movemask_epi8(_mm_andnot_si128(_mm_cmpeq_epi8(v, tab), low));
        if (mask != 0) {
            high = high || _mm_movemask_epi8(seen) != 0;
            return static_cast<size_t>(i) + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
    high = high || _mm_movemask_epi8(seen) != 0;
    return static_cast<size_t>(i);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) size_t CopyPlainRunAvx2(const uint8_t *p, ptrdiff_t room, uint8_t *o, bool &high)
{
    const __m256i limit = _mm256_set1_epi8(31);
    const __m256i tab = _mm256_set1_epi8(9);
    __m256i seen = _mm256_setzero_si256();
    ptrdiff_t i = 0;
    for (; room - i >= 32; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(o + i), v);
        seen = _mm256_or_si256(seen, v);
        const __m256i low = _mm256_cmpeq_epi8(_mm256_min_epu8(v, limit), v);
        const unsigned mask =
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_andnot_si256(_mm256_cmpeq_epi8(v, tab), low)));
        if (mask != 0) {
            high = high || _mm256_movemask_epi8(seen) != 0;
            return static_cast<size_t>(i) + static_cast<size_t>(__builtin_ctz(mask));
        }
    }
    high = high || _mm256_movemask_epi8(seen) != 0;
    return static_cast<size_t>(i);
}
#endif

using TPlainRunCopier = size_t (*)(const uint8_t *, ptrdiff_t, uint8_t *, bool &);

// The widest copier this processor runs; the line copy spends its time there.
// KARTAVO_NARROW_COPY in the environment picks the narrower copier, so that the
// tests run it also on processors that have the wide one.
TPlainRunCopier PickPlainRunCopier()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx2") && !std::getenv("KARTAVO_NARROW_COPY"))
        return CopyPlainRunAvx2;
#endif
#ifdef __SSE2__
    return CopyPlainRunSse2;
#else
    return CopyPlainRunScalar;
#endif
}

const TPlainRunCopier CopyPlainRun = PickPlainRunCopier();

bool IsLineEnd(unsigned c) { return c == 0 || c == 10 || c == 12 || c == 13; }

} // namespace

EStreamError::EStreamError(const QString &fileName, int errorCode)
    : std::runtime_error(std::strerror(errorCode)), FileName(fileName), ErrorCode(errorCode)
{
}

// ---------------------------------------------------------------- TExtFileStream

TExtFileStream::TExtFileStream(const QString &fileName, int flags, uint32_t ABufSize)
    : FFileName(fileName), FBufSize(std::max<uint32_t>(ABufSize, 1))
{
    const QByteArray name = NativeName(fileName);
    FHandle = ::open(name.constData(), flags | O_CLOEXEC, 0666);
    if (FHandle < 0)
        throw EStreamError(fileName, errno);
    if ((flags & O_ACCMODE) == O_RDONLY)
        ::posix_fadvise(FHandle, 0, 0, POSIX_FADV_SEQUENTIAL);
    // A folder opens for reading on Linux but delivers nothing: refuse it here.
    struct stat st;
    if (::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(FHandle);
        FHandle = -1;
        throw EStreamError(fileName, EISDIR);
    }
    FBuffer.resize(FBufSize);
}

TExtFileStream::TExtFileStream(int handle, const QString &name, uint32_t ABufSize)
    : FHandle(handle), FFileName(name), FBufSize(std::max<uint32_t>(ABufSize, 1))
{
    if (FHandle < 0)
        throw EStreamError(name, EBADF);
    FBuffer.resize(FBufSize);
}

TExtFileStream::TExtFileStream(int, const QString &name, uint32_t ABufSize, SinkTag)
    : FFileName(name), FBufSize(std::max<uint32_t>(ABufSize, 1))
{
    FBuffer.resize(FBufSize);
}

TExtFileStream::~TExtFileStream() { CloseHandle(); }

bool TExtFileStream::CloseHandle()
{
    if (FHandle < 0)
        return true;
    const int rc = ::close(FHandle);
    FHandle = -1;
    return rc == 0;
}

void TExtFileStream::SetNewPosition(int64_t position)
{
    if (FHandle >= 0)
        ::lseek(FHandle, static_cast<off_t>(position), SEEK_SET);
    FBufPos = -1;
}

int64_t TExtFileStream::Size() const
{
    struct stat st;
    if (FHandle < 0 || ::fstat(FHandle, &st) != 0)
        return 0;
    return static_cast<int64_t>(st.st_size);
}

// ---------------------------------------------------------------- TReadFileStream

TReadFileStream::TReadFileStream(const QString &fileName, uint16_t, uint32_t ABufSize)
    : TExtFileStream(fileName, O_RDONLY, ABufSize), FBufRead(FBufSize)
{
}

void TReadFileStream::Reset()
{
    SetNewPosition(0);
    FRemaining = -1;
    FBufRead = FBufSize;
    FDelim = 0;
}

void TReadFileStream::Refill()
{
    // Pipes may deliver less than asked; keep reading until the buffer is
    // full or the data ends, so a short refill always means the end.
    uint32_t got = 0;
    // Within a data window a short refill means its end, as at the end of the file.
    const uint32_t want = FRemaining >= 0 ? static_cast<uint32_t>(std::min<int64_t>(FBufSize, FRemaining)) : FBufSize;
    while (got < want && FHandle >= 0) {
        const ssize_t n = ::read(FHandle, FBuffer.data() + got, want - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            FReadError = true;
        if (n <= 0)
            break;
        got += static_cast<uint32_t>(n);
    }
    FBufRead = got;
    FBufPos = 0;
    if (FRemaining >= 0)
        FRemaining -= got;
}

void TReadFileStream::SetDataWindow(int64_t start, int64_t length)
{
    SetNewPosition(start);
    FRemaining = std::max<int64_t>(length, 0);
    FBufRead = FBufSize;
    FDelim = 0;
}

void TReadFileStream::Advance(uint32_t count)
{
    FBufPos += static_cast<int32_t>(count);
    if (static_cast<uint32_t>(FBufPos) >= FBufRead && FBufRead == FBufSize)
        FBufPos = -1;
}

uint8_t TReadFileStream::ReadByte()
{
    uint8_t b = 0;
    TakeByte(b);
    return b;
}

uint16_t TReadFileStream::ReadWord()
{
    const uint16_t lo = ReadByte();
    const uint16_t hi = ReadByte();
    return static_cast<uint16_t>(lo | (hi << 8));
}

int32_t TReadFileStream::ReadInteger()
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(ReadByte()) << (8 * i);
    return static_cast<int32_t>(v);
}

int64_t TReadFileStream::ReadInt64()
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(ReadByte()) << (8 * i);
    return static_cast<int64_t>(v);
}

bool TReadFileStream::TakeByte(uint8_t &b)
{
    if (FBufPos < 0)
        Refill();
    if (static_cast<uint32_t>(FBufPos) >= FBufRead) {
        b = 0;
        return false;
    }
    b = FBuffer[static_cast<size_t>(FBufPos)];
    Advance(1);
    return true;
}

bool TReadFileStream::ReadLineChunk(const char *&data, qsizetype &count, qsizetype limit)
{
    data = nullptr;
    count = 0;
    if (Eof()) {
        FDelim = 0;
        return true;
    }
    if (limit <= 0)
        return false;
    if (FDelim == 13 || !Available()) {
        // One byte the slow way: the LFs after a CR line end, or a refill.
        const bool skipLf = FDelim == 13;
        uint8_t b = 0;
        bool got = TakeByte(b);
        while (got && b == 10 && skipLf)
            got = TakeByte(b);
        FDelim = 0;
        if (IsLineEnd(b)) {
            if (got && b == 0)
                ++FNulBytes; // a NUL byte, not the end of the data
            FDelim = b;
            return true;
        }
        if (b >= 32 || b == 9) {
            // The byte is still in the buffer: the next refill comes with the next call.
            data = reinterpret_cast<const char *>(FBuffer.data()) + (FBufPos < 0 ? FBufRead : FBufPos) - 1;
            count = 1;
        } else {
            ++FControlBytes;
        }
        return false;
    }
    // The run of plain bytes, straight from the buffer.
    const uint8_t *p = FBuffer.data() + FBufPos;
    const uint8_t *end = FBuffer.data() + FBufRead;
    const uint8_t *stop = end - p > limit ? p + limit : end;
    const size_t run = FindControlByte(p, stop);
    data = reinterpret_cast<const char *>(p);
    count = static_cast<qsizetype>(run);
    Advance(static_cast<uint32_t>(run));
    if (p + run < stop) {
        const uint8_t b = p[run];
        Advance(1);
        if (IsLineEnd(b)) {
            if (b == 0)
                ++FNulBytes;
            FDelim = b;
            return true;
        }
        ++FControlBytes; // dropped control byte
    }
    return false;
}

bool TReadFileStream::CopyLines(TWriteFileStream &out, bool stopAtBinary)
{
    uint8_t *const base = out.FBuffer.data();
    uint8_t *const outEnd = base + out.FBufSize;
    uint8_t *o = base + out.FBufPos + 1;
    // As WriteByte: a full buffer goes out only when the next byte arrives.
    auto put = [&](uint8_t b) {
        if (o == outEnd) {
            out.FBufPos = static_cast<int32_t>(o - base) - 1;
            out.WriteBuffer();
            o = base;
        }
        *o++ = b;
    };
    bool skipLf = FDelim == 13;
    bool hasText = false;
    for (;;) {
        if (FBufPos < 0)
            Refill();
        if (static_cast<uint32_t>(FBufPos) >= FBufRead)
            break; // the end of the data
        const uint8_t *p = FBuffer.data() + FBufPos;
        const uint8_t *const end = FBuffer.data() + FBufRead;
        while (p < end) {
            if (skipLf) {
                if (*p == 10) {
                    ++p;
                    continue;
                }
                skipLf = false;
            }
            if (end - p >= 32 && outEnd - o >= 32) {
                const size_t n = CopyPlainRun(p, std::min(end - p, outEnd - o), o, FHighBytes);
                if (n > 0) {
                    hasText = true;
                    p += n;
                    o += n;
                    if (p == end)
                        break;
                }
            }
            const uint8_t b = *p++;
            if (b >= 32 || b == 9) {
                put(b);
                hasText = true;
                FHighBytes = FHighBytes || b >= 128;
            } else if (IsLineEnd(b) && !(b == 0 && stopAtBinary)) {
                if (hasText) {
                    put(13);
                    put(10);
                    hasText = false;
                }
                skipLf = b == 13;
                if (b == 0)
                    ++FNulBytes;
            } else {
                ++(b == 0 ? FNulBytes : FControlBytes);
                if (stopAtBinary) {
                    // Binary data: the caller copies it otherwise.
                    FBufPos = static_cast<int32_t>(p - FBuffer.data());
                    out.FBufPos = static_cast<int32_t>(o - base) - 1;
                    FDelim = 0;
                    return false;
                }
            }
        }
        FBufPos = static_cast<int32_t>(FBufRead);
        if (FBufRead == FBufSize)
            FBufPos = -1;
        else
            break;
    }
    if (hasText) { // the last line ended with the data
        put(13);
        put(10);
    }
    out.FBufPos = static_cast<int32_t>(o - base) - 1;
    FDelim = 0;
    return true;
}

bool TReadFileStream::ReadLinePart(QByteArray &line, qsizetype limit)
{
    qsizetype taken = 0;
    for (;;) {
        if (taken >= limit) {
            if (Eof()) {
                FDelim = 0;
                return true;
            }
            return false;
        }
        const char *data = nullptr;
        qsizetype count = 0;
        const bool ended = ReadLineChunk(data, count, limit - taken);
        if (count > 0) {
            line.append(data, count);
            taken += count;
        }
        if (ended)
            return true;
    }
}

QByteArray TReadFileStream::ReadAnsiString()
{
    QByteArray line;
    while (!ReadLinePart(line, std::numeric_limits<qsizetype>::max() / 2)) {
    }
    return line;
}

// ---------------------------------------------------------------- TWriteFileStream

namespace {

// Control bytes other than TAB, LF, FF and CR, and bytes of 128 and above, in
// one pass without stopping: a text file has a line end every few dozen bytes.
void ScanKindsScalar(const uint8_t *p, const uint8_t *end, bool &controls, bool &high)
{
    uint8_t bits = 0;
    bool bad = false;
    for (; p < end; ++p) {
        bits |= *p;
        bad = bad || (*p < 32 && *p != 9 && *p != 10 && *p != 12 && *p != 13);
    }
    controls = controls || bad;
    high = high || (bits & 0x80) != 0;
}

#ifdef __SSE2__
void ScanKindsSse2(const uint8_t *p, const uint8_t *end, bool &controls, bool &high)
{
    const __m128i limit = _mm_set1_epi8(31);
    const __m128i tab = _mm_set1_epi8(9), lf = _mm_set1_epi8(10), ff = _mm_set1_epi8(12), cr = _mm_set1_epi8(13);
    __m128i bits = _mm_setzero_si128(), bad = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        bits = _mm_or_si128(bits, v);
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, limit), v); // v <= 31
        const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)),
                                          _mm_or_si128(_mm_cmpeq_epi8(v, ff), _mm_cmpeq_epi8(v, cr)));
        bad = _mm_or_si128(bad, _mm_andnot_si128(ends, low));
    }
    controls = controls || _mm_movemask_epi8(bad) != 0;
    high = high || _mm_movemask_epi8(bits) != 0;
    ScanKindsScalar(p, end, controls, high);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// A byte is a control byte when the table of its low half and the table of its
// high half share a bit: high half 0 gives bit 1, which the low halves of TAB,
// LF, FF and CR lack; high half 1 gives bit 2, which every low half has. Two
// table look-ups instead of six comparisons: a large file job spends its own
// time here.
__attribute__((target("avx2"))) inline __m256i ControlClasses(__m256i v)
{
    const __m256i lowHalf = _mm256_setr_epi8(3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 3, 2, 2, 3, 3, //
                                             3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 3, 2, 2, 3, 3);
    const __m256i highHalf = _mm256_setr_epi8(1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
                                              1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Bytes of 128 and above: the low look-up gives 0 for them, the high one too.
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(15));
    return _mm256_and_si256(_mm256_shuffle_epi8(lowHalf, v), _mm256_shuffle_epi8(highHalf, high));
}

__attribute__((target("avx2"))) void ScanKindsAvx2(const uint8_t *p, const uint8_t *end, bool &controls, bool &high)
{
    __m256i bits = _mm256_setzero_si256(), bad = _mm256_setzero_si256();
    for (; end - p >= 64; p += 64) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
        bits = _mm256_or_si256(bits, _mm256_or_si256(v, w));
        bad = _mm256_or_si256(bad, _mm256_or_si256(ControlClasses(v), ControlClasses(w)));
    }
    controls = controls || !_mm256_testz_si256(bad, bad);
    high = high || _mm256_movemask_epi8(bits) != 0;
    ScanKindsScalar(p, end, controls, high);
}
#endif

using TKindsScanner = void (*)(const uint8_t *, const uint8_t *, bool &, bool &);

// As the line copy picks its copier (KARTAVO_NARROW_COPY for the narrower one).
TKindsScanner PickKindsScanner()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx2") && !std::getenv("KARTAVO_NARROW_COPY"))
        return ScanKindsAvx2;
#endif
#ifdef __SSE2__
    return ScanKindsSse2;
#else
    return ScanKindsScalar;
#endif
}

const TKindsScanner ScanKinds = PickKindsScanner();

} // namespace

namespace {

bool IsPipe(int handle)
{
    struct stat st;
    return ::fstat(handle, &st) == 0 && S_ISFIFO(st.st_mode);
}

} // namespace

void AddByteKinds(const uint8_t *data, size_t count, TByteKinds &kinds)
{
    if (kinds.Controls && kinds.High)
        return; // nothing more to learn
    ScanKinds(data, data + count, kinds.Controls, kinds.High);
}

int TWriteFileStream::CopyFileSection(int handle, int64_t offset, int64_t count, TByteKinds *kinds,
                                      uint8_t &lastByte)
{
    // A large file goes in pieces of a megabyte: fewer calls, and the file
    // system takes large writes for less (measured on ext4: a text EPS of
    // 80 MB into a new file a sixth faster than in cat's 128 kB pieces).
    constexpr uint32_t CopyBufSize = 1024 * 1024;
    if (count >= CopyBufSize && FBufSize < CopyBufSize) {
        if (FBufPos >= 0)
            WriteBuffer();
        FBufSize = CopyBufSize;
        FBuffer.resize(FBufSize);
    }
    int error = 0;
    bool ended = false;
    // Into a pipe the kernel moves the pages itself, when nothing is to be
    // learnt of the bytes on the way.
    if (!kinds && count > 0 && FHandle >= 0 && !FSink && IsPipe(FHandle)) {
        if (FBufPos >= 0)
            WriteBuffer();
        bool moved = false;
        while (count > 0 && !FFailed) {
            loff_t from = static_cast<loff_t>(offset);
            const ssize_t n = ::splice(handle, &from, FHandle, nullptr, static_cast<size_t>(count), SPLICE_F_MORE);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && !moved && (errno == EINVAL || errno == ENOSYS))
                break; // not here: the buffered copy takes over
            if (n < 0 && (errno == EPIPE || errno == EAGAIN || errno == EBADF)) {
                FFailed = true; // the reader has gone
                break;
            }
            if (n < 0)
                error = errno;
            if (n <= 0) {
                ended = true; // the file ended early or failed: padded below
                break;
            }
            moved = true;
            FWritten += n;
            offset += n;
            count -= n;
        }
        if (moved && count == 0 && ::pread(handle, &lastByte, 1, static_cast<off_t>(offset - 1)) != 1)
            lastByte = ' ';
    }
    while (count > 0 && !FFailed) {
        if (FBufPos == static_cast<int32_t>(FBufSize) - 1)
            WriteBuffer();
        uint8_t *const at = FBuffer.data() + FBufPos + 1;
        const size_t room = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(FBufSize) - 1 - FBufPos, count));
        size_t got = 0;
        if (!ended) {
            const ssize_t n = ::pread(handle, at, room, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                error = errno;
            if (n <= 0)
                ended = true;
            else
                got = static_cast<size_t>(n);
            if (got > 0 && kinds)
                AddByteKinds(at, got, *kinds);
        }
        if (ended) {
            std::memset(at, ' ', room);
            got = room;
        }
        FBufPos += static_cast<int32_t>(got);
        offset += static_cast<int64_t>(got);
        count -= static_cast<int64_t>(got);
        lastByte = at[got - 1];
    }
    return error;
}

TWriteFileStream::TWriteFileStream(const QString &fileName, uint16_t, uint32_t ABufSize)
    : TExtFileStream(fileName, O_WRONLY | O_CREAT | O_TRUNC, ABufSize)
{
}

TWriteFileStream::TWriteFileStream(const QString &fileName, uint32_t ABufSize, AppendTag)
    : TExtFileStream(fileName, O_RDWR, ABufSize)
{
    const off_t end = ::lseek(FHandle, 0, SEEK_END);
    if (end < 0)
        Fail(errno);
    else
        FWritten = static_cast<int64_t>(end);
}

std::unique_ptr<TWriteFileStream> TWriteFileStream::Append(const QString &fileName, uint16_t, uint32_t ABufSize)
{
    return std::unique_ptr<TWriteFileStream>(new TWriteFileStream(fileName, ABufSize, AppendTag{}));
}

TWriteFileStream::TWriteFileStream(int handle, const QString &name, uint32_t ABufSize)
    : TExtFileStream(::fcntl(handle, F_DUPFD_CLOEXEC, 0), name, ABufSize)
{
}

std::unique_ptr<TWriteFileStream> TWriteFileStream::FromHandle(int handle, const QString &name, uint32_t ABufSize)
{
    return std::unique_ptr<TWriteFileStream>(new TWriteFileStream(handle, name, ABufSize));
}

TWriteFileStream::TWriteFileStream(TSink sink, const QString &name, uint32_t ABufSize)
    : TExtFileStream(-1, name, ABufSize, SinkTag{}), FSink(std::move(sink))
{
}

std::unique_ptr<TWriteFileStream> TWriteFileStream::ToSink(TSink sink, const QString &name, uint32_t ABufSize)
{
    return std::unique_ptr<TWriteFileStream>(new TWriteFileStream(std::move(sink), name, ABufSize));
}

TWriteFileStream::~TWriteFileStream() { Close(); }

void TWriteFileStream::WriteBuffer()
{
    const size_t count = static_cast<size_t>(FBufPos + 1);
    if (FSink) {
        if (FSink(reinterpret_cast<const char *>(FBuffer.data()), count))
            FWritten += static_cast<int64_t>(count);
        else
            FFailed = true;
        FBufPos = -1;
        return;
    }
    size_t done = 0;
    while (done < count && FHandle >= 0) {
        const ssize_t n = ::write(FHandle, FBuffer.data() + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Fail(n < 0 ? errno : ENOSPC);
            break;
        }
        done += static_cast<size_t>(n);
    }
    FWritten += static_cast<int64_t>(done);
    FBufPos = -1;
}

bool TWriteFileStream::RewindTo(int64_t position)
{
    if (FBufPos >= 0)
        WriteBuffer();
    if (FHandle < 0 || ::lseek(FHandle, static_cast<off_t>(position), SEEK_SET) < 0
        || ::ftruncate(FHandle, static_cast<off_t>(position)) != 0) {
        Fail(FHandle < 0 ? EBADF : errno);
        return false;
    }
    FWritten = position;
    return true;
}

bool TWriteFileStream::PatchAt(int64_t position, const QByteArray &bytes)
{
    if (FBufPos >= 0)
        WriteBuffer();
    if (FHandle < 0
        || ::pwrite(FHandle, bytes.constData(), static_cast<size_t>(bytes.size()), static_cast<off_t>(position))
            != static_cast<ssize_t>(bytes.size())) {
        Fail(FHandle < 0 ? EBADF : errno);
        return false;
    }
    return true;
}

void TWriteFileStream::WriteBytesThrough(const char *data, qsizetype count)
{
    // Same effect as one WriteByte per byte.
    const auto *p = reinterpret_cast<const uint8_t *>(data);
    while (count > 0) {
        if (FBufPos == static_cast<int32_t>(FBufSize) - 1)
            WriteBuffer();
        const qsizetype room = static_cast<qsizetype>(FBufSize) - 1 - FBufPos;
        const qsizetype n = std::min(room, count);
        std::memcpy(FBuffer.data() + FBufPos + 1, p, static_cast<size_t>(n));
        FBufPos += static_cast<int32_t>(n);
        p += n;
        count -= n;
    }
}

void TWriteFileStream::WriteWord(uint16_t Value)
{
    WriteByte(static_cast<uint8_t>(Value & 0xFF));
    WriteByte(static_cast<uint8_t>(Value >> 8));
}

void TWriteFileStream::WriteInteger(int32_t Value)
{
    const auto v = static_cast<uint32_t>(Value);
    for (int i = 0; i < 4; ++i)
        WriteByte(static_cast<uint8_t>(v >> (8 * i)));
}

void TWriteFileStream::WriteInt64(int64_t Value)
{
    const auto v = static_cast<uint64_t>(Value);
    for (int i = 0; i < 8; ++i)
        WriteByte(static_cast<uint8_t>(v >> (8 * i)));
}

void TWriteFileStream::WriteAnsiStringLine(QByteArrayView s)
{
    WriteBytes(s.data(), s.size());
    WriteNewline();
}

void TWriteFileStream::WriteWideString(const QString &s)
{
    for (const QChar c : s)
        WriteWord(c.unicode());
}

void TWriteFileStream::WriteWideStringLine(const QString &s)
{
    WriteWideString(s);
    WriteWord(13);
    WriteWord(10);
}

void TWriteFileStream::WriteLineParts(std::initializer_list<QByteArrayView> parts)
{
    for (const QByteArrayView part : parts)
        WriteBytes(part.data(), part.size());
    WriteNewline();
}

void TWriteFileStream::Flush()
{
    if (FBufPos >= 0)
        WriteBuffer();
    if (FHandle >= 0 && ::fdatasync(FHandle) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        Fail(errno); // pipes and terminals cannot be synced; that is no failure
}

bool TWriteFileStream::Close()
{
    if (FSink) {
        if (FBufPos >= 0)
            WriteBuffer();
        FSink = nullptr; // closed: nothing more goes out
        return !FFailed;
    }
    if (FHandle < 0)
        return !FFailed;
    // No device sync here: close reports what failed, and a sync would cost a
    // large job more time than writing it.
    if (FBufPos >= 0)
        WriteBuffer();
    if (!CloseHandle())
        Fail(errno);
    return !FFailed;
}

void TWriteFileStream::Fail(int errorCode)
{
    if (!FFailed)
        FErrorCode = errorCode;
    FFailed = true;
}

QByteArray TWriteFileStream::ToAnsi(const QString &s)
{
    QByteArray out(s.size(), Qt::Uninitialized);
    char *to = out.data();
    const QChar *from = s.constData();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = from[i].unicode();
        if (u < 0x80) { // most of a job
            *to++ = char(u);
            continue;
        }
        const int b = Cp1252Byte(from[i]);
        if (from[i].isHighSurrogate() && i + 1 < n && from[i + 1].isLowSurrogate())
            ++i; // one character, one replacement
        *to++ = b >= 0 ? static_cast<char>(b) : '?';
    }
    out.truncate(to - out.constData());
    return out;
}
