/*
 * Sets up the "Calls by country" page as two foldable sections, outgoing and incoming, each a grid
 * with a pie, and maps the result-grid ids of its two tables to their widgets. The heights come
 * from SectionHeights. fitToRows first fixes each grid's height from its visible rows, then lets
 * each open section recompute its panel height, which depends on the same rows. The sections are
 * opened once, in the constructor.
 */
#include "windows/countriespage.h"

#include "analysis/sectionheights.h"
#include "components/resultgridview.h"

#include "ui_countriespage.h"

#include <QEvent>

CountriesPage::CountriesPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::CountriesPage)
{
    m_ui->setupUi(this);
    createSections();
}

CountriesPage::~CountriesPage()
{
    delete m_ui;
}

void CountriesPage::createSections()
{
    // One height rule serves both panels: the top of the body below the title, plus the room
    // SectionHeights gives for the grid's rows, at most maxUnscrolledRows of them.
    const auto countriesHeight = [](const QFrame &panel, const ResultGridView &grid) {
        return SectionHeights::countriesPanel(FoldableSection::bodyTop(panel),
                                              unscrolledRows(grid));
    };
    // The lambdas run at each fold or fit, not now, so a panel's height follows the row count its
    // grid has at that moment.
    m_sections.emplace_back(m_ui->P_Intl_Outgoing_Countries, m_ui->P_Intl_Outgoing_Body,
                            m_ui->I_Intl_Outgoing_Expand, m_ui->I_Intl_Outgoing_Collapse,
                            [this, countriesHeight] {
                                return countriesHeight(*m_ui->P_Intl_Outgoing_Countries,
                                                       *m_ui->HG_Intl_Outgoing_Countries);
                            });
    m_sections.emplace_back(m_ui->P_Intl_Incoming_Countries, m_ui->P_Intl_Incoming_Body,
                            m_ui->I_Intl_Incoming_Expand, m_ui->I_Intl_Incoming_Collapse,
                            [this, countriesHeight] {
                                return countriesHeight(*m_ui->P_Intl_Incoming_Countries,
                                                       *m_ui->HG_Intl_Incoming_Countries);
                            });

    // The image handlers find their section by its index in m_sections, so the sections' order
    // must not change after this call.
    FoldableSection::openWithImages(m_sections, this);
}

ResultGridView *CountriesPage::grid(ResultGrid grid) const
{
    switch (grid) {
    case ResultGrid::IntlOutgoingCountries:
        return m_ui->HG_Intl_Outgoing_Countries;
    case ResultGrid::IntlIncomingCountries:
        return m_ui->HG_Intl_Incoming_Countries;
    default:
        return nullptr;
    }
}

PieChartControl *CountriesPage::pie(ResultGrid grid) const
{
    switch (grid) {
    case ResultGrid::IntlOutgoingCountries:
        return m_ui->Chart_Intl_Outgoing_Countries;
    case ResultGrid::IntlIncomingCountries:
        return m_ui->Chart_Intl_Incoming_Countries;
    default:
        return nullptr;
    }
}

void CountriesPage::fitToRows()
{
    // The grids and their panels are sized from the same unscrolledRows count, grids first, so
    // each panel and its grid agree.
    for (ResultGridView *countries :
         {m_ui->HG_Intl_Outgoing_Countries, m_ui->HG_Intl_Incoming_Countries})
        countries->setFixedHeight(SectionHeights::countriesGrid(unscrolledRows(*countries)));
    for (FoldableSection &section : m_sections)
        section.fitHeight();
}

void CountriesPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
