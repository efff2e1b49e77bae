#pragma once

#include <QString>
#include <QWidget>

class ResultGridView;

namespace Ui {
class TopDurationPage;
}

// The "Top duration" page of the main window: the longest calls, under the
// caption "Top N longest duration calls:" with N the Top_Duration parameter.
class TopDurationPage : public QWidget
{
    Q_OBJECT

public:
    explicit TopDurationPage(QWidget *parent = nullptr);
    ~TopDurationPage() override;

    ResultGridView *grid() const;
    // L_Top_Duration, of the Top_Duration parameter as the analyzer holds it
    // now, whatever the last run listed.
    void setTopDuration(const QString &topDuration);

signals:
    // The collapse image of the title, tag 0, which folds the dashboard's
    // statistics, as designed.
    void collapseImageClicked(int tag);

protected:
    void changeEvent(QEvent *event) override;

private:
    // The one writer of L_Top_Duration.
    void showCaption();

    Ui::TopDurationPage *m_ui;
    QString m_topDuration;
};
