#pragma once
#include <QWidget>

// The first status bar panel: "Format: " and the paper's short name in bold navy.
class TFormatPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TFormatPanel(QWidget *parent = nullptr);
    void setShortName(const QString &name);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString FShortName;
};
