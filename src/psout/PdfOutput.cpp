/*
 * Makes a PDF in one blocking call by taking a local TPdfWork through its steps on the calling
 * thread. Conversion is skipped when preparation fails, but Finish is called either way because it
 * supplies the result.
 */
#include "psout/PdfOutput.h"
#include "psout/PdfWork.h"

bool IsPdfName(const QString &FileName)
{
    return FileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

TPdfResult WritePdfJob(const QString &Target, long long PageWidth, long long PageHeight, const TJobWriter &write,
                       const TJobReporter &report)
{
    TPdfWork work;
    if (work.Prepare(Target, PageWidth, PageHeight, write, report))
        work.Convert();
    return work.Finish(report);
}

TPdfResult PrintSheetPdf(const QString &Target, const TSheet &sheet, TJobSettings settings,
                         const TJobReporter &report)
{
    TPdfWork work;
    if (work.PrepareSheet(Target, sheet, settings, report))
        work.Convert();
    return work.Finish(report);
}
