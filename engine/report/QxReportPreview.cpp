#include "engine/report/QxReportPreview.h"

#include "engine/report/QxReportError.h"
#include "engine/report/QxReportPainter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace Qx {

namespace Internal {

// The grey around a sheet of paper and its shadow. Each area is filled once:
// a fill of the whole view costs as much as a good part of a page's text.
static void PaintSurround(QPainter& p, const QRectF& all, const QRectF& paper, const QColor& background)
{
    constexpr double kShadow = 3;
    const QRectF shadow = paper.translated(kShadow, kShadow);
    const double top = paper.top(), height = all.height() - top;
    p.fillRect(QRectF(0, 0, all.width(), top), background);
    p.fillRect(QRectF(0, top, paper.left(), height), background);
    p.fillRect(QRectF(shadow.right(), top, all.width() - shadow.right(), height), background);
    p.fillRect(QRectF(paper.left(), shadow.bottom(), shadow.right() - paper.left(), all.height() - shadow.bottom()), background);
    p.fillRect(QRectF(paper.right(), top, kShadow, kShadow), background);
    p.fillRect(QRectF(paper.left(), paper.bottom(), kShadow, kShadow), background);
    const QColor dark(80, 80, 80);
    p.fillRect(QRectF(paper.right(), shadow.top(), kShadow, shadow.height()), dark);
    p.fillRect(QRectF(shadow.left(), paper.bottom(), paper.right() - shadow.left(), kShadow), dark);
}

// The page on screen, drawn through the same painter as every export. The
// page shown is kept unpacked; the view paints every pixel of itself.
class TQxPageView : public QWidget {
public:
    explicit TQxPageView(const TQxPreparedReport& report) : m_report(report) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void Show(int page, double scale, int highlight)
    {
        m_scale = scale;
        m_highlight = highlight;
        const bool valid = page >= 0 && page < m_report.PageCount();
        m_shown = valid ? m_report.Page(page) : TQxPreparedPage{};
        m_painter = valid ? std::make_unique<TQxPagePainter>(m_report) : nullptr;
        if (valid)
            setFixedSize(int(m_shown.Width * scale) + 2 * kBorder, int(m_shown.Height * scale) + 2 * kBorder);
        update();
    }
    static constexpr int kBorder = 8;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor background(128, 128, 128);
        if (!m_painter) {
            p.fillRect(rect(), background);
            return;
        }
        const QRectF paper(kBorder, kBorder, m_shown.Width * m_scale, m_shown.Height * m_scale);
        PaintSurround(p, rect(), paper, background);
        p.fillRect(paper, Qt::white);
        p.translate(kBorder, kBorder);
        // Natural device scale, zoom as a transform: fonts stay sized by the
        // screen's resolution like on every other device.
        const double natural = logicalDpiX() / 25.4;
        p.scale(m_scale / natural, m_scale / natural);
        m_painter->Draw(p, m_shown, natural);
        if (m_highlight >= 0 && size_t(m_highlight) < m_shown.Items.size())
            TQxPagePainter::Highlight(p, m_shown.Items[size_t(m_highlight)], natural);
    }

private:
    const TQxPreparedReport& m_report;
    TQxPreparedPage m_shown;
    std::unique_ptr<TQxPagePainter> m_painter;
    double m_scale = 1;
    int m_highlight = -1;
};

class TQxDialogProgress : public TQxReportProgress {
public:
    explicit TQxDialogProgress(QWidget* parent)
        : m_dialog(QStringLiteral("Preparazione del report..."), QStringLiteral("Annulla"), 0, 0, parent)
    {
        m_dialog.setWindowTitle(QStringLiteral("Report"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(500);
    }
    void PageDone(int pages, int pass, bool& cancel) override
    {
        m_dialog.setLabelText(pass == 1 ? QStringLiteral("Primo passaggio: pagina %1").arg(pages)
                                        : QStringLiteral("Preparazione della pagina %1").arg(pages));
        m_dialog.setValue(pages % 100);
        QApplication::processEvents();
        cancel = m_dialog.wasCanceled();
    }
    bool IsShown() const override { return m_dialog.isVisible(); }
    void SetShown(bool shown) override { m_dialog.setVisible(shown); }

private:
    QProgressDialog m_dialog;
};

} // namespace Internal

using Internal::TQxPageView;

TQxReportPreview::TQxReportPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frReportPreview"));
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBar();
    layout->addWidget(m_toolBar);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scPages"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new TQxPageView(m_report);
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbStatus"));
    layout->addWidget(m_status);
    resize(900, 700);
    UpdateView();
}

TQxReportPreview::~TQxReportPreview() = default;

void TQxReportPreview::BuildToolBar()
{
    m_toolBar = new QToolBar(this);
    const auto add = [this](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = m_toolBar->addAction(text, this, slot);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        return a;
    };
    add("acFirst", QStringLiteral("|<"), QKeySequence(Qt::CTRL | Qt::Key_Home), &TQxReportPreview::FirstPage)->setToolTip(QStringLiteral("Prima pagina"));
    add("acPrior", QStringLiteral("<"), QKeySequence(Qt::Key_PageUp), &TQxReportPreview::PriorPage)->setToolTip(QStringLiteral("Pagina precedente"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("sbPage"));
    m_pageBox->setMinimum(1);
    m_toolBar->addWidget(m_pageBox);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { SetPage(v - 1); });
    m_pagesLabel = new QLabel(this);
    m_pagesLabel->setObjectName(QStringLiteral("lbPages"));
    m_toolBar->addWidget(m_pagesLabel);
    add("acNext", QStringLiteral(">"), QKeySequence(Qt::Key_PageDown), &TQxReportPreview::NextPage)->setToolTip(QStringLiteral("Pagina successiva"));
    add("acLast", QStringLiteral(">|"), QKeySequence(Qt::CTRL | Qt::Key_End), &TQxReportPreview::LastPage)->setToolTip(QStringLiteral("Ultima pagina"));
    m_toolBar->addSeparator();
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cbZoom"));
    m_zoomBox->addItems({QStringLiteral("Larghezza pagina"), QStringLiteral("Pagina intera"), QStringLiteral("50%"),
                         QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    m_toolBar->addWidget(m_zoomBox);
    connect(m_zoomBox, &QComboBox::activated, this, &TQxReportPreview::ApplyZoomChoice);
    m_toolBar->addSeparator();
    m_findEdit = new QLineEdit(this);
    m_findEdit->setObjectName(QStringLiteral("edFind"));
    m_findEdit->setPlaceholderText(QStringLiteral("Trova..."));
    m_findEdit->setMaximumWidth(160);
    m_toolBar->addWidget(m_findEdit);
    QAction* find = add("acFind", QStringLiteral("Trova"), QKeySequence::Find, [this] { Find(m_findEdit->text()); });
    connect(m_findEdit, &QLineEdit::returnPressed, find, &QAction::trigger);
    m_toolBar->addSeparator();
    add("acPrint", QStringLiteral("Stampa"), QKeySequence::Print, &TQxReportPreview::PrintWithDialog);
    add("acPageSetup", QStringLiteral("Imposta pagina"), QKeySequence(), &TQxReportPreview::PageSetupWithDialog);
    add("acOpen", QStringLiteral("Apri"), QKeySequence::Open, &TQxReportPreview::OpenWithDialog);
    add("acSave", QStringLiteral("Salva"), QKeySequence::Save, &TQxReportPreview::SaveWithDialog);
    add("acExport", QStringLiteral("Esporta"), QKeySequence(), &TQxReportPreview::ExportWithDialog);
}

void TQxReportPreview::SetReport(TQxPreparedReport report)
{
    m_report = std::move(report);
    m_page = 0;
    m_findPage = m_findItem = -1;
    UpdateView();
}

bool TQxReportPreview::Prepare(TQxReport& source)
{
    m_source = &source;
    Internal::TQxDialogProgress progress(this);
    source.SetProgress(&progress);
    try {
        SetReport(source.Prepare());
    } catch (const EQxReportCancelled&) {
        source.SetProgress(nullptr);
        return false;
    } catch (...) {
        source.SetProgress(nullptr);
        throw;
    }
    source.SetProgress(nullptr);
    return true;
}

void TQxReportPreview::SetPage(int page)
{
    if (m_report.PageCount() == 0)
        return;
    page = std::clamp(page, 0, m_report.PageCount() - 1);
    if (page == m_page && m_pageBox->value() == page + 1)
        return;
    m_page = page;
    UpdateView();
}

void TQxReportPreview::FirstPage() { SetPage(0); }
void TQxReportPreview::PriorPage() { SetPage(m_page - 1); }
void TQxReportPreview::NextPage() { SetPage(m_page + 1); }
void TQxReportPreview::LastPage() { SetPage(m_report.PageCount() - 1); }

void TQxReportPreview::SetZoomMode(TZoomMode mode)
{
    m_zoomMode = mode;
    m_zoomBox->setCurrentIndex(mode == TZoomMode::FitWidth ? 0 : mode == TZoomMode::WholePage ? 1 : m_zoomBox->currentIndex());
    UpdateView();
}

void TQxReportPreview::SetZoomPercent(double percent)
{
    m_zoomMode = TZoomMode::Percent;
    m_percent = std::clamp(percent, 10.0, 800.0);
    const int index = m_zoomBox->findText(QStringLiteral("%1%").arg(qRound(m_percent)));
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    UpdateView();
}

void TQxReportPreview::ApplyZoomChoice(int index)
{
    if (index == 0)
        SetZoomMode(TZoomMode::FitWidth);
    else if (index == 1)
        SetZoomMode(TZoomMode::WholePage);
    else
        SetZoomPercent(m_zoomBox->itemText(index).remove(QLatin1Char('%')).toDouble());
}

double TQxReportPreview::Scale() const
{
    const double natural = logicalDpiX() / 25.4;
    if (m_report.PageCount() == 0)
        return natural;
    const QSizeF page = m_report.PageSize(m_page);
    const int bar = m_scroll->verticalScrollBar()->sizeHint().width();
    const QSize area = m_scroll->size() - QSize(2 * TQxPageView::kBorder + 4 + bar, 2 * TQxPageView::kBorder + 4);
    switch (m_zoomMode) {
    case TZoomMode::FitWidth:
        return std::max(0.5, area.width() / page.width());
    case TZoomMode::WholePage:
        return std::max(0.5, std::min(area.width() / page.width(), area.height() / page.height()));
    case TZoomMode::Percent:
        break;
    }
    return natural * m_percent / 100;
}

void TQxReportPreview::UpdateView()
{
    const int count = m_report.PageCount();
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setMaximum(std::max(1, count));
    m_pageBox->setValue(m_page + 1);
    m_pagesLabel->setText(QStringLiteral(" di %1 ").arg(count));
    m_view->Show(count ? m_page : -1, Scale(), m_findPage == m_page ? m_findItem : -1);
    for (QAction* a : m_toolBar->actions()) {
        const QString name = a->objectName();
        if (name == QLatin1String("acFirst") || name == QLatin1String("acPrior"))
            a->setEnabled(m_page > 0);
        else if (name == QLatin1String("acNext") || name == QLatin1String("acLast"))
            a->setEnabled(m_page + 1 < count);
        else if (name == QLatin1String("acPrint") || name == QLatin1String("acSave") || name == QLatin1String("acExport") ||
                 name == QLatin1String("acFind"))
            a->setEnabled(count > 0);
        else if (name == QLatin1String("acPageSetup"))
            a->setEnabled(m_source != nullptr);
    }
}

void TQxReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_zoomMode != TZoomMode::Percent)
        UpdateView();
}

bool TQxReportPreview::Find(const QString& text, bool fromStart)
{
    if (text.isEmpty())
        return false;
    int page = fromStart || m_findPage < 0 ? 0 : m_findPage;
    int item = fromStart || m_findPage < 0 ? -1 : m_findItem;
    for (; page < m_report.PageCount(); ++page, item = -1) {
        const std::vector<TQxPrimitive> items = m_report.Page(page).Items;
        for (size_t i = size_t(item + 1); i < items.size(); ++i)
            if (items[i].Kind == TQxPrimitiveKind::Text && items[i].Text.contains(text, Qt::CaseInsensitive)) {
                m_findPage = page;
                m_findItem = int(i);
                m_page = page;
                m_status->setText(QStringLiteral("Trovato a pagina %1").arg(page + 1));
                UpdateView();
                m_scroll->ensureVisible(0, int(items[i].Y * Scale()) + TQxPageView::kBorder, 0, 50);
                return true;
            }
    }
    m_findPage = m_findItem = -1;
    m_status->setText(QStringLiteral("Testo \"%1\" non trovato").arg(text));
    UpdateView();
    return false;
}

void TQxReportPreview::SavePrepared(const QString& path) const { m_report.SaveToFile(path); }

void TQxReportPreview::LoadPrepared(const QString& path)
{
    SetReport(TQxPreparedReport::LoadFromFile(path));
    m_source = nullptr;
    UpdateView();
}

QStringList TQxReportPreview::Export(TQxExportFormat format, const QString& path) const
{
    TQxExportOptions options;
    options.Title = windowTitle();
    return QxExport(m_report, format, path, options);
}

void TQxReportPreview::ShowError(const QString& message)
{
    QMessageBox::critical(this, QStringLiteral("Report"), message);
}

void TQxReportPreview::PrintWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, m_report.PageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        const bool range = printer.printRange() == QPrinter::PageRange;
        QxPrintReport(m_report, printer, range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
    } catch (const EQxReportError& e) {
        ShowError(e.message());
    }
}

void TQxReportPreview::SaveWithDialog()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salva report preparato"), QString(),
                                                      QStringLiteral("Report preparato (*.qxp)"));
    if (path.isEmpty())
        return;
    try {
        SavePrepared(path.endsWith(QLatin1String(".qxp")) ? path : path + QStringLiteral(".qxp"));
    } catch (const EQxReportError& e) {
        ShowError(e.message());
    }
}

void TQxReportPreview::OpenWithDialog()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Apri report preparato"), QString(),
                                                      QStringLiteral("Report preparato (*.qxp)"));
    if (path.isEmpty())
        return;
    try {
        LoadPrepared(path);
    } catch (const EQxReportError& e) {
        ShowError(e.message());
    }
}

void TQxReportPreview::ExportWithDialog()
{
    const QString filters = QStringLiteral("PDF (*.pdf);;HTML (*.html);;RTF (*.rtf);;Testo (*.txt);;CSV (*.csv);;"
                                           "PNG (*.png);;JPEG (*.jpg);;BMP (*.bmp);;GIF (*.gif);;SVG (*.svg)");
    QString filter;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Esporta report"), QString(), filters, &filter);
    if (path.isEmpty())
        return;
    TQxExportFormat format = TQxExportFormat::Pdf;
    const QString suffix = filter.section(QStringLiteral("*."), 1).remove(QLatin1Char(')'));
    QxExportFormatFromName(suffix, format);
    try {
        Export(format, path.contains(QLatin1Char('.')) ? path : path + QLatin1Char('.') + suffix);
    } catch (const EQxReportError& e) {
        ShowError(e.message());
    }
}

void TQxReportPreview::PageSetupWithDialog()
{
    if (!m_source || m_source->Definition().Pages.isEmpty())
        return;
    TQxReportPage& first = m_source->Definition().Pages.first();
    QPrinter printer;
    printer.setPageSize(QPageSize(QSizeF(first.Width, first.Height), QPageSize::Millimeter));
    printer.setPageOrientation(first.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QSizeF size = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    for (TQxReportPage& page : m_source->Definition().Pages) {
        page.Width = size.width();
        page.Height = size.height();
        page.Landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    }
    try {
        Prepare(*m_source);
    } catch (const EQxReportError& e) {
        ShowError(e.message());
    }
}

TQxReport::TPromptHandler QxDialogPromptHandler(QWidget* parent)
{
    return [parent](const QString& prompt, QString& value) {
        bool ok = false;
        const QString answer = QInputDialog::getText(parent, QStringLiteral("Report"), prompt, QLineEdit::Normal, value, &ok);
        if (ok)
            value = answer;
        return ok;
    };
}

} // namespace Qx
