/*
 * A dialog that lists the details rows answering one question. Each Show method builds a caption
 * function and a row test. showCalls runs the test over every row of the details model, copies the
 * matching rows as UTF-8 into a new table on the dialog's own model, and opens the dialog. The
 * caption function is kept, so a language change can write the window title again. Cells are
 * compared through textKey against UTF-8 bytes built once per call, not once per row.
 */
#include "windows/tf_calls.h"

#include "analysis/detailscolumns.h"
#include "analysis/numberclassifier.h"
#include "analysis/resultwords.h"
#include "analysis/textkeys.h"
#include "components/gridtablemodel.h"
#include "components/plaintext.h"
#include "components/resultviewsetup.h"
#include "components/translatedwords.h"
#include "settings/currentparams.h"

#include "ui_tf_calls.h"

#include <QEvent>
#include <QHeaderView>

#include <string_view>
#include <vector>

namespace {

// The cells hold the English words of the directions, whatever the language shown.
const QByteArray incoming = ResultWords::direction(0).toUtf8();
// Built once at program start from ResultWords, so every test below compares against the same
// fixed bytes.
const QByteArray outgoing = ResultWords::direction(1).toUtf8();

// The captions of the list: those of the details, but "Pick Up" written as
// this window writes it. A result word, translated where it is shown.
QStringList callsHeader()
{
    QStringList captions = ResultWords::detailsHeader();
    // QT_TRANSLATE_NOOP only marks the text for the AnalysisResults context. The caption stays
    // English in the table, like the other captions.
    captions[DetailsColumn::PickUp]
        = QStringLiteral(QT_TRANSLATE_NOOP("AnalysisResults", "Pick Up"));
    return captions;
}

bool equals(QUtf8StringView cell, const QByteArray &text)
{
    // Only the cell goes through textKey, and the wanted text is compared as raw bytes. A match
    // therefore needs those bytes to equal the cell's key exactly.
    return textKey(cell) == std::string_view(text.constData(), size_t(text.size()));
}

bool beginsWith(QUtf8StringView cell, const QByteArray &prefix)
{
    // A prefix match on the cell's key. An empty prefix matches every cell.
    return textKey(cell).starts_with(std::string_view(prefix.constData(), size_t(prefix.size())));
}

} // namespace

TF_Calls::TF_Calls(const GridTableModel &details, const CurrentParams &params, QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::TF_Calls)
    , m_details(details)
    , m_params(params)
    , m_calls(new GridTableModel(this))
{
    m_ui->setupUi(this);
    setUpResultGrid(*m_calls, m_ui->HG_Calls->objectName());
    GridTable empty(callsHeader());
    // One empty row, so the grid shows its captions and a blank line before the first list.
    empty.appendRow();
    m_calls->setTable(std::move(empty));
    m_ui->HG_Calls->setModel(m_calls);
    // Caption clicks sort only the dialog's own table; the details model is left as it is.
    connect(m_ui->HG_Calls->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TF_Calls::HG_CallsFixedCellClick);
    connect(m_ui->B_Close, &QToolButton::clicked, this, &QDialog::reject);
}

TF_Calls::~TF_Calls()
{
    delete m_ui;
}

void TF_Calls::setGridFontSize(int pointSize)
{
    m_ui->HG_Calls->setGridFontSize(pointSize);
}

ResultGridView *TF_Calls::callsGrid() const
{
    return m_ui->HG_Calls;
}

void TF_Calls::ShowOutgoingFrom(const QString &caller)
{
    // A row matches when its Caller cell equals these bytes and its Direction cell is the outgoing
    // word.
    const QByteArray wanted = caller.toUtf8();
    // The caption lambda captures the string by value, so changeEvent can rebuild the title later.
    showCalls([caller] { return tr("Outgoing Calls from %1").arg(caller); },
              [wanted](const QUtf8StringView *cells) {
                  return equals(cells[DetailsColumn::Caller], wanted)
                      && equals(cells[DetailsColumn::Direction], outgoing);
              });
}

void TF_Calls::ShowIncomingFrom(const QString &caller)
{
    const QByteArray wanted = caller.toUtf8();
    showCalls([caller] { return tr("Incoming Calls from %1").arg(caller); },
              [wanted](const QUtf8StringView *cells) {
                  return equals(cells[DetailsColumn::Caller], wanted)
                      && equals(cells[DetailsColumn::Direction], incoming);
              });
}

void TF_Calls::ShowDirectionCalls(const QString &direction, const QString &count)
{
    const QByteArray wanted = direction.toUtf8();
    // The direction arrives as the word the cells hold. translatedResultWord turns it into the
    // shown language for the title only.
    showCalls([direction,
               count] { return tr("%1 Calls (%2)").arg(translatedResultWord(direction), count); },
              [wanted](const QUtf8StringView *cells) {
                  return equals(cells[DetailsColumn::Direction], wanted);
              });
}

void TF_Calls::ShowOutgoingKind(int kind, const QString &count)
{
    // A number with the international code is international only, so every
    // outgoing call is in exactly one of the three lists.
    const auto destination = kind == International ? Destination::International
        : kind == Mobile                           ? Destination::Mobile
                                                   : Destination::Local;
    showCalls(
        [kind, count] {
            switch (kind) {
            case International:
                return tr("International Outgoing Calls (%1)").arg(count);
            case Mobile:
                return tr("Mobile Outgoing Calls (%1)").arg(count);
            default:
                return tr("Local Outgoing Calls (%1)").arg(count);
            }
        },
        [classifier = NumberClassifier(m_params.analysisSettings()),
         destination](const QUtf8StringView *cells) {
            return equals(cells[DetailsColumn::Direction], outgoing)
                && classifier.destination(cells[DetailsColumn::Dialed]) == destination;
        });
}

void TF_Calls::ShowCountryCalls(const QString &direction, const QString &country, bool local,
                                const QString &prefix, const QString &count)
{
    const QByteArray wanted = direction.toUtf8();
    const bool isIncoming = wanted == incoming;
    // The other party's number is in the Caller column for incoming calls and in the Dialed column
    // for outgoing calls.
    const int numberColumn = isIncoming ? DetailsColumn::Caller : DetailsColumn::Dialed;
    // The local country's calls are those that are not international.
    const QByteArray intlCode = m_params.params().IntlCode.toUtf8();
    const QByteArray numberPrefix = prefix.toUtf8();
    showCalls(
        [isIncoming, country, count] {
            return isIncoming ? tr("International Incoming calls from %1 (%2)").arg(country, count)
                              : tr("International outgoing calls to %1 (%2)").arg(country, count);
        },
        [=](const QUtf8StringView *cells) {
            if (!equals(cells[DetailsColumn::Direction], wanted))
                return false;
            return local ? !beginsWith(cells[numberColumn], intlCode)
                         : beginsWith(cells[numberColumn], numberPrefix);
        });
}

void TF_Calls::ShowCallId(const QString &callId)
{
    const QByteArray wanted = callId.toUtf8();
    showCalls([callId] { return tr("Call ID %1").arg(callId); },
              [wanted](const QUtf8StringView *cells) {
                  // Only the CallId column is compared, so every row of that call is listed.
                  return equals(cells[DetailsColumn::CallId], wanted);
              });
}

void TF_Calls::ShowPartyCalls(const QString &number)
{
    const NumberClassifier classifier(m_params.analysisSettings());
    QByteArray scratch;
    const QByteArray utf8 = number.toUtf8();
    // The returned view may point into utf8 or scratch, both local to this method, so it is copied
    // into key, which the test owns.
    const QUtf8StringView wanted = classifier.partyKey(utf8, scratch);
    const QByteArray key(wanted.data(), wanted.size());
    showCalls([number] { return tr("Calls with %1").arg(number); },
              [classifier, key, scratch](const QUtf8StringView *cells) mutable {
                  const QUtf8StringView &direction = cells[DetailsColumn::Direction];
                  // Rows of any other direction have no party column and never match.
                  const int column = equals(direction, incoming) ? DetailsColumn::Caller
                      : equals(direction, outgoing)              ? DetailsColumn::Dialed
                                                                 : -1;
                  return column >= 0
                      && classifier.partyKey(cells[column], scratch) == QUtf8StringView(key);
              });
}

void TF_Calls::ShowExtensionCalls(const QString &extension)
{
    const QByteArray wanted = extension.toUtf8();
    showCalls([extension] { return tr("Calls of extension %1").arg(extension); },
              [wanted](const QUtf8StringView *cells) {
                  // An extension matches as the caller, as the dialed number or as the one who
                  // picked up.
                  return equals(cells[DetailsColumn::Caller], wanted)
                      || equals(cells[DetailsColumn::Dialed], wanted)
                      || equals(cells[DetailsColumn::PickUp], wanted);
              });
}

void TF_Calls::showCalls(std::function<QString()> caption, const RowTest &passes)
{
    m_caption = std::move(caption);
    // The title is set at once. The caption function is kept for changeEvent.
    setWindowTitle(PlainText::forWindowTitle(m_caption()));

    // The cells go from table to table as UTF-8: no text is made per cell,
    // so a million details rows are filtered in a fraction of a second.
    const GridTable &details = m_details.table();
    const int columns = details.columnCount();
    GridTable calls(callsHeader());
    // Both vectors are allocated once and reused for every row. cells holds views into the details
    // table, and bytes wraps the same memory in the view type that appendRowUtf8 takes.
    std::vector<QUtf8StringView> cells(static_cast<size_t>(columns));
    std::vector<QByteArrayView> bytes(static_cast<size_t>(columns));
    for (qsizetype row = 0; row < details.rowCount(); ++row) {
        details.rowUtf8(row, cells.data());
        if (!passes(cells.data()))
            continue;
        for (size_t column = 0; column < cells.size(); ++column)
            bytes[column] = QByteArrayView(cells[column].data(), cells[column].size());
        calls.appendRowUtf8(bytes.data(), columns);
    }
    // An empty list shows one empty row.
    if (calls.rowCount() == 0)
        calls.appendRow();
    m_calls->setTable(std::move(calls));
    // A new list starts at its top, not where the previous list was scrolled.
    m_ui->HG_Calls->scrollToTop();
    // Run after every new list, whatever column the previous list was sorted by.
    ResetSortMarker();
    // open() shows the dialog window-modal and returns at once. Later Show calls refill and reopen
    // the same dialog.
    open();
}

void TF_Calls::ResetSortMarker()
{
    // The rows keep their order; only the marker returns to Time.
    m_calls->moveSortMarker(DetailsColumn::Time, Qt::AscendingOrder);
}

void TF_Calls::HG_CallsFixedCellClick(int column)
{
    m_calls->sort(column, m_calls->orderForHeaderClick(column));
}

void TF_Calls::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // m_caption is empty until the first Show call. Before then, a language change leaves the
        // form's own title.
        if (m_caption)
            setWindowTitle(PlainText::forWindowTitle(m_caption()));
    }
    QDialog::changeEvent(event);
}
