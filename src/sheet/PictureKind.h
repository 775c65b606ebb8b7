#pragma once
#include <QByteArray>
#include <QString>

// What a picture file holds, found from its first bytes, never from its name.
enum TPictureKind { pkNone, pkEps, pkDosEps, pkPdf, pkSvg, pkPng, pkJpeg, pkTiff, pkGif, pkWebp };

// So many bytes from the start of a file decide its kind.
constexpr int PictureHeadBytes = 4096;

TPictureKind SniffPictureKind(const QByteArray &Head);

// The kind of FileName's content; pkNone when it cannot be read, is no regular
// file or holds nothing this program places.
TPictureKind ReadPictureKind(const QString &FileName);

bool IsEpsKind(TPictureKind Kind);
bool IsRasterKind(TPictureKind Kind);

// "PDF", "SVG", "PNG", ... for messages.
QString PictureKindName(TPictureKind Kind);
