#pragma once
// A status bar panel that never runs its text into its neighbour's: a text wider
// than the panel is shortened with "…", and the whole of it shows as the tooltip.

#include <QLabel>

class TElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget *Parent = nullptr, Qt::TextElideMode Mode = Qt::ElideMiddle);
    // The whole text; shownText() is what the panel shows of it.
    void setText(const QString &Text);
    QString text() const { return FText; }
    QString shownText() const { return QLabel::text(); }
    void clear() { setText(QString()); }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void Elide();
    QString FText;
    Qt::TextElideMode FMode;
};
