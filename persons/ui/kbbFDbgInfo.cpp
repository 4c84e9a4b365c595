#include "persons/ui/kbbFDbgInfo.h"

#include "framework/forms/QxModal.h"
#include "persons/data/kbaDDB.h"

#include <QFontDatabase>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace Qx::Kba {

TfmDbgInfo::TfmDbgInfo(QWidget* parent) : TfmQxDialog(parent)
{
    setObjectName(QStringLiteral("fmDbgInfo"));
    setWindowTitle(QStringLiteral("Debug Info"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_title = new QLabel(paClient());
    m_title->setObjectName(QStringLiteral("paTitle"));
    m_title->setFrameShape(QFrame::StyledPanel);
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_title->setMargin(4);
    m_out = new QPlainTextEdit(paClient());
    m_out->setObjectName(QStringLiteral("meOut"));
    m_out->setReadOnly(true);
    m_out->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_out->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSize(QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSize());
    m_out->setFont(fixed);
    ClientLayout()->addWidget(m_title);
    ClientLayout()->addWidget(m_out, 1);
    buOk()->setText(QStringLiteral("&Chiudi"));
    buOk()->setDefault(true);
    resize(621, 392);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfmDbgInfo::SetInfo(const QString& title, const QStringList& lines)
{
    m_title->setText(title);
    m_out->setPlainText(lines.join(QLatin1Char('\n')));
}

void ShowDebugInfo(const QString& title, const QStringList& lines)
{
    TfmDbgInfo form(QApplication::activeWindow());
    form.SetInfo(title, lines);
    form.buOk()->setFocus();
    QxExecModal(form);
}

void ShowDebugInfo(const QString& title, const QString& text)
{
    ShowDebugInfo(title, QStringList{text});
}

void KbaInstallDiagnostics()
{
    TdmModAnaDB::SetDefaultDiagnosticShow([](const QString& title, const QStringList& lines) { ShowDebugInfo(title, lines); });
}

void KbaUninstallDiagnostics()
{
    TdmModAnaDB::SetDefaultDiagnosticShow({});
}

} // namespace Qx::Kba
