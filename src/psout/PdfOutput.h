#pragma once
#include "psout/EpsBoxWriter.h"
#include "psout/JobWriter.h"
#include "psout/PsJob.h"
#include <QString>

struct TPdfResult
{
    bool Written = false; // Target holds the new PDF
    TJobResult Job;
    bool Cancelled = false; // stopped on request; Target as it was
};

// Time (wall clock, and as much CPU time) Ghostscript gets for the PDF of one
// sheet before it counts as hanging, and the memory it may take.
constexpr int PdfTimeLimitMs = 300000;
constexpr qint64 PdfMemoryLimit = qint64(4) << 30;

// Writes the job as PDF to Target: write puts the PostScript job into a
// temporary file, Ghostscript's pdfwrite turns it into a PDF of one page of
// PageWidth by PageHeight points with its fonts embedded. The PDF is made
// under a temporary name beside Target and takes its name only when it is
// whole; a failure leaves Target as it was and is reported through report.
TPdfResult WritePdfJob(const QString &Target, long long PageWidth, long long PageHeight, const TJobWriter &write,
                       const TJobReporter &report);

// The sheet as PDF to Target, as PrintSheetJob writes PostScript: a target that
// is also an input is refused before anything is opened; the page is the
// sheet's paper; the title is the target's file name unless settings give one.
TPdfResult PrintSheetPdf(const QString &Target, const TSheet &sheet, TJobSettings settings,
                         const TJobReporter &report);

// True for a target name that asks for PDF (extension ".pdf", any case).
bool IsPdfName(const QString &FileName);
