/*
 * Shows the longest-calls grid under a caption built from the stored top-duration text. The
 * caption is rebuilt at construction, on setTopDuration and on a language change; the collapse
 * image emits its "tag" property as an int.
 */
#include "windows/topdurationpage.h"

#include "analysis/resulttexts.h"

#include "ui_topdurationpage.h"

#include <QEvent>

TopDurationPage::TopDurationPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::TopDurationPage)
{
    m_ui->setupUi(this);
    connect(m_ui->I_Top_Duration_Collapse, &QAbstractButton::clicked, this, [this] {
        emit collapseImageClicked(m_ui->I_Top_Duration_Collapse->property("tag").toInt());
    });
    showCaption();
}

TopDurationPage::~TopDurationPage()
{
    delete m_ui;
}

ResultGridView *TopDurationPage::grid() const
{
    return m_ui->HG_Top_Duration;
}

void TopDurationPage::setTopDuration(const QString &topDuration)
{
    m_topDuration = topDuration;
    showCaption();
}

void TopDurationPage::showCaption()
{
    m_ui->L_Top_Duration->setText(ResultTexts::topDuration(m_topDuration));
}

void TopDurationPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // showCaption runs after retranslateUi, so the caption keeps the stored value in the new
        // language.
        m_ui->retranslateUi(this);
        showCaption();
    }
    QWidget::changeEvent(event);
}
