#include "host/TfmQxPrimoAvvio.h"

#include "framework/QxExceptions.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Qx {

TfmQxPrimoAvvio::TfmQxPrimoAvvio(TQxSQLConnection& connection, QWidget* parent)
    : TfmQxOkCancDlg(parent), m_connection(connection), m_breve(Field(QStringLiteral("edIstitutoBreve"))),
      m_esteso(Field(QStringLiteral("edIstitutoEsteso"))), m_mecc(Field(QStringLiteral("edCodiceMecc"))),
      m_sede(Field(QStringLiteral("edSede"))), m_indirizzo(Field(QStringLiteral("edIndirizzo"))), m_anno(new QSpinBox),
      m_error(new QLabel)
{
    setObjectName(QStringLiteral("fmQxPrimoAvvio"));
    setWindowTitle(QStringLiteral("Prima configurazione"));
    auto* intro = new QLabel(QStringLiteral("Il database non contiene ancora un istituto.\n"
                                            "Indicare l'istituto, la sua sede principale e l'anno scolastico corrente."));
    intro->setWordWrap(true);
    ClientLayout()->addWidget(intro);

    auto* istituto = new QGroupBox(QStringLiteral("Istituto"));
    auto* fi = new QFormLayout(istituto);
    m_breve->setMaxLength(60);
    m_esteso->setMaxLength(200);
    fi->addRow(QStringLiteral("Nome &breve:"), m_breve);
    fi->addRow(QStringLiteral("Nome &completo:"), m_esteso);
    ClientLayout()->addWidget(istituto);

    auto* sede = new QGroupBox(QStringLiteral("Sede principale"));
    auto* fs = new QFormLayout(sede);
    m_mecc->setMaxLength(10);
    m_sede->setMaxLength(60);
    fs->addRow(QStringLiteral("Codice &meccanografico:"), m_mecc);
    fs->addRow(QStringLiteral("&Denominazione:"), m_sede);
    fs->addRow(QStringLiteral("&Indirizzo:"), m_indirizzo);
    ClientLayout()->addWidget(sede);

    auto* anno = new QGroupBox(QStringLiteral("Anno scolastico corrente"));
    auto* fa = new QFormLayout(anno);
    m_anno->setObjectName(QStringLiteral("speAnno"));
    m_anno->setRange(1900, 2998);
    m_anno->setValue(QxSchoolYearOf(QDate::currentDate()));
    auto* suffix = new QLabel;
    const auto showYear = [suffix](int y) { suffix->setText(QStringLiteral("%1/%2").arg(y).arg(y + 1)); };
    connect(m_anno, &QSpinBox::valueChanged, suffix, showYear);
    showYear(m_anno->value());
    auto* row = new QHBoxLayout;
    row->addWidget(m_anno);
    row->addWidget(suffix, 1);
    fa->addRow(QStringLiteral("&Anno di inizio:"), row);
    ClientLayout()->addWidget(anno);

    m_error->setObjectName(QStringLiteral("lbError"));
    m_error->setStyleSheet(QStringLiteral("color: #b00020"));
    m_error->setWordWrap(true);
    m_error->hide();
    ClientLayout()->addWidget(m_error);
    resize(460, sizeHint().height());
}

QLineEdit* TfmQxPrimoAvvio::Field(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

QxFirstStartData TfmQxPrimoAvvio::Data() const
{
    return {m_breve->text(), m_esteso->text(), m_mecc->text(), m_sede->text(), m_indirizzo->text(), m_anno->value()};
}

bool TfmQxPrimoAvvio::CanClose()
{
    try {
        QxCreateFirstStart(m_connection, Data());
        return true;
    } catch (const EQxBase& e) {
        m_error->setText(e.message());
        m_error->show();
        return false;
    }
}

} // namespace Qx
