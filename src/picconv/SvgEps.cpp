/*
 * Turns an SVG into EPS in steps that each end the work with a message: the file is read whole,
 * its size and content are checked by ReadSvgSize, librsvg parses the same bytes, and cairo draws
 * them. The size found sets both page and viewport. Out is created only after parsing has
 * succeeded.
 */
#include "picconv/SvgEps.h"
#include "sheet/SvgSize.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <cairo-ps.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

namespace {

// Larger drawings are no figures but damaged or hostile files.
constexpr qint64 MaxSvgBytes = qint64(256) << 20;

} // namespace

QString WriteSvgEps(const QString &In, const QString &Out)
{
    QFile f(In);
    if (!f.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("SvgEps", "Datei nicht lesbar");
    if (f.size() > MaxSvgBytes)
        return QCoreApplication::translate("SvgEps", "SVG-Datei größer als 256 MB");
    const QByteArray data = f.readAll();
    QBuffer b;
    b.setData(data);
    b.open(QIODevice::ReadOnly);
    TSvgSize size;
    // Runs before librsvg sees the data, so a refused drawing never reaches its parser.
    const QString problem = ReadSvgSize(b, size, true);
    if (!problem.isEmpty())
        return problem;

    GError *error = nullptr;
    RsvgHandle *svg = rsvg_handle_new_from_data(reinterpret_cast<const guint8 *>(data.constData()),
                                                gsize(data.size()), &error);
    if (!svg) {
        const QString why = error ? QString::fromUtf8(error->message) : QString();
        if (error)
            g_error_free(error);
        return QCoreApplication::translate("SvgEps", "Beschädigte SVG-Datei (%1)").arg(why);
    }
    cairo_surface_t *surface = cairo_ps_surface_create(QFile::encodeName(Out).constData(), size.Width, size.Height);
    cairo_ps_surface_set_eps(surface, TRUE);
    cairo_t *cr = cairo_create(surface);
    const RsvgRectangle viewport{0.0, 0.0, size.Width, size.Height};
    // error is still null here, as GLib requires, because a failed load has already returned.
    const gboolean drawn = rsvg_handle_render_document(svg, cr, &viewport, &error);
    QString result;
    if (!drawn) {
        result = QCoreApplication::translate("SvgEps", "SVG-Datei nicht darstellbar (%1)")
                     .arg(error ? QString::fromUtf8(error->message) : QString());
        if (error)
            g_error_free(error);
    }
    cairo_destroy(cr);
    // Finishing writes out what cairo still holds, so a write error shows in the status only
    // afterwards; the surface must therefore outlive this check. A rendering error found earlier
    // keeps its message.
    cairo_surface_finish(surface);
    if (result.isEmpty() && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        result = QCoreApplication::translate("SvgEps", "Fehler beim Schreiben von %1").arg(Out);
    cairo_surface_destroy(surface);
    g_object_unref(svg);
    return result;
}
