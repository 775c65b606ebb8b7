/*
 * Streams a print job to a CUPS queue over a single connection. The queue is resolved first, then
 * a held job is created, its one document is written through a sink stream and finished, and
 * ReleaseJob lets it print. Once the job exists, each failing step cancels it before returning.
 * Accepted is set last, so it stands for a job that was sent whole and released.
 */
#include "psout/CupsJob.h"
#include "psout/CupsConnection.h"
#include "streams/ExtStreams.h"
#include <QCoreApplication>

namespace {

// A server that went away is said as such, not as the queue's failure. What
// names the queue as %1 and the server's reason as %2.
void ReportCups(const TJobReporter &report, const TCupsConnection &cups, const QString &what, const QString &queue)
{
    if (!report)
        return;
    const QString lost = cups.Problem();
    report(!lost.isEmpty() ? lost : what.arg(queue, QString::fromUtf8(cupsLastErrorString())));
}

// Lets a held job print.
bool ReleaseJob(http_t *http, int id)
{
    char uri[HTTP_MAX_URI];
    const QByteArray resource = "/jobs/" + QByteArray::number(id);
    httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, resource.constData());
    ipp_t *request = ippNewRequest(IPP_OP_RELEASE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t *answer = cupsDoRequest(http, request, "/jobs/");
    const bool answered = answer != nullptr;
    ippDelete(answer);
    // A missing answer is a failure whatever the last error says, and the success statuses are the
    // lowest IPP codes.
    return answered && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace

TCupsJobResult SubmitCupsJob(const QString &Destination, const QString &Title, const TJobWriter &write,
                             const TJobReporter &report)
{
    TCupsJobResult result;
    const TCupsConnection cups;
    if (!cups.Http()) {
        if (report)
            report(cups.Problem());
        return result;
    }
    http_t *http = cups.Http();
    const QByteArray wanted = Destination.toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(http, Destination.isEmpty() ? nullptr : wanted.constData(), nullptr);
    if (!dest) {
        // A null destination has two causes: a lost server is reported here, while an unknown
        // queue or a missing default is only noted in NoDestination.
        if (cups.Lost() && !cups.Problem().isEmpty()) {
            if (report)
                report(cups.Problem());
        } else {
            result.NoDestination = true;
        }
        return result;
    }
    // Copied because cupsFreeDests releases the name, which the later calls still need.
    const QByteArray queue = dest->name;
    cupsFreeDests(1, dest);
    result.Destination = QString::fromUtf8(queue);
    const QByteArray title = Title.toUtf8();

    // Held until it is whole: a job that breaks off is cancelled before any of it prints.
    cups_option_t *options = nullptr;
    const int optionCount = cupsAddOption("job-hold-until", "indefinite", 0, &options);
    const int id = cupsCreateJob(http, queue.constData(), title.constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (id <= 0) {
        ReportCups(report, cups, QCoreApplication::translate("CupsJob", "Der Drucker nimmt keinen Auftrag an: %1: %2"), result.Destination);
        return result;
    }
    if (cupsStartDocument(http, queue.constData(), id, title.constData(), CUPS_FORMAT_POSTSCRIPT, 1)
        != HTTP_STATUS_CONTINUE) {
        // Reported before the cancel, which is a CUPS request too and would replace the last error
        // text.
        ReportCups(report, cups, QCoreApplication::translate("CupsJob", "Fehler beim Senden an %1: %2"), result.Destination);
        cupsCancelJob2(http, queue.constData(), id, 0);
        return result;
    }
    auto out = TWriteFileStream::ToSink(
        [http](const char *data, size_t count) {
            return cupsWriteRequestData(http, data, count) == HTTP_STATUS_CONTINUE;
        },
        result.Destination, 65536);
    result.Job = write(*out);
    const bool writerReported = result.Job.WriteFailed;
    // Close stands left of && so that it runs even after the writer failed, and before the
    // document is finished.
    const bool sent = out->Close() && !result.Job.WriteFailed;
    const bool finished = cupsFinishDocument(http, queue.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    // A failure the writer flagged is not reported a second time as long as finishing works, but
    // the job is still cancelled below.
    if (!finished || (!sent && !writerReported))
        ReportCups(report, cups, QCoreApplication::translate("CupsJob", "Fehler beim Senden an %1: %2"), result.Destination);
    if (!finished)
        result.Job.WriteFailed = true;
    // Half a job is no print: an EPS file that broke off, or bytes that got lost.
    if (!sent || !finished || result.Job.ReadFailed) {
        cupsCancelJob2(http, queue.constData(), id, 0);
        return result;
    }
    if (!ReleaseJob(http, id)) {
        ReportCups(report, cups, QCoreApplication::translate("CupsJob", "Fehler beim Freigeben des Auftrags auf %1: %2"), result.Destination);
        cupsCancelJob2(http, queue.constData(), id, 0);
        return result;
    }
    result.Accepted = true;
    result.JobId = id;
    return result;
}
