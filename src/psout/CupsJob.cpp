#include "psout/CupsJob.h"
#include "psout/CupsConnection.h"
#include "streams/ExtStreams.h"
#include <cups/cups.h>

namespace {

void ReportCups(const TJobReporter &report, const QString &what, const QString &queue)
{
    if (report)
        report(what + queue + QStringLiteral(": ") + QString::fromUtf8(cupsLastErrorString()));
}

// Lets a held job print.
bool ReleaseJob(int id)
{
    char uri[HTTP_MAX_URI];
    const QByteArray resource = "/jobs/" + QByteArray::number(id);
    httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, resource.constData());
    ipp_t *request = ippNewRequest(IPP_OP_RELEASE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/"));
    return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace

TCupsJobResult SubmitCupsJob(const QString &Destination, const QString &Title, const TJobWriter &write,
                             const TJobReporter &report)
{
    TCupsJobResult result;
    UseServerOfEnvironment();
    const QByteArray wanted = Destination.toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, Destination.isEmpty() ? nullptr : wanted.constData(),
                                         nullptr);
    if (!dest) {
        result.NoDestination = true;
        return result;
    }
    const QByteArray queue = dest->name;
    cupsFreeDests(1, dest);
    result.Destination = QString::fromUtf8(queue);
    const QByteArray title = Title.toUtf8();

    // Held until it is whole: a job that breaks off is cancelled before any of it prints.
    cups_option_t *options = nullptr;
    const int optionCount = cupsAddOption("job-hold-until", "indefinite", 0, &options);
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (id <= 0) {
        ReportCups(report, QStringLiteral("Der Drucker nimmt keinen Auftrag an: "), result.Destination);
        return result;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), id, title.constData(), CUPS_FORMAT_POSTSCRIPT, 1)
        != HTTP_STATUS_CONTINUE) {
        ReportCups(report, QStringLiteral("Fehler beim Senden an "), result.Destination);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), id, 0);
        return result;
    }
    auto out = TWriteFileStream::ToSink(
        [](const char *data, size_t count) {
            return cupsWriteRequestData(CUPS_HTTP_DEFAULT, data, count) == HTTP_STATUS_CONTINUE;
        },
        result.Destination, 65536);
    result.Job = write(*out);
    const bool writerReported = result.Job.WriteFailed;
    const bool sent = out->Close() && !result.Job.WriteFailed;
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (!finished || (!sent && !writerReported))
        ReportCups(report, QStringLiteral("Fehler beim Senden an "), result.Destination);
    if (!finished)
        result.Job.WriteFailed = true;
    // Half a job is no print: an EPS file that broke off, or bytes that got lost.
    if (!sent || !finished || result.Job.ReadFailed) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), id, 0);
        return result;
    }
    if (!ReleaseJob(id)) {
        ReportCups(report, QStringLiteral("Fehler beim Freigeben des Auftrags auf "), result.Destination);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), id, 0);
        return result;
    }
    result.Accepted = true;
    result.JobId = id;
    return result;
}
