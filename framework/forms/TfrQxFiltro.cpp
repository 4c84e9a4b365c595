#include "framework/forms/TfrQxFiltro.h"

#include "framework/QxExceptions.h"
#include "framework/QxSqlText.h"
#include "framework/QxUtils.h"
#include "framework/TQxParams.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxDBDateEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Qx {

namespace {

bool isIdentifier(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    return re.match(s).hasMatch();
}

QString quoted(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

TfrQxFiltro::TfrQxFiltro(QWidget* parent) : TfrQxBase(parent)
{
    setObjectName(QStringLiteral("frQxFiltro"));
    auto* grid = new QGridLayout(this);
    m_field = new QComboBox(this);
    m_field->setObjectName(QStringLiteral("cbCampo"));
    m_op = new QComboBox(this);
    m_op->setObjectName(QStringLiteral("cbOperatore"));
    for (int op = fopEqual; op <= fopNotNull; ++op)
        m_op->addItem(OperatorCaption(TQxFilterOp(op)), op);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("edValore"));
    auto* add = new QPushButton(QStringLiteral("&Aggiungi"), this);
    add->setObjectName(QStringLiteral("buAggiungi"));
    auto* remove = new QPushButton(QStringLiteral("&Rimuovi"), this);
    remove->setObjectName(QStringLiteral("buRimuovi"));
    m_join = new QComboBox(this);
    m_join->setObjectName(QStringLiteral("cbUnione"));
    m_join->addItems({QStringLiteral("Tutte le condizioni (E)"), QStringLiteral("Almeno una condizione (O)")});
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("tvCondizioni"));
    m_list->setHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Operatore"), QStringLiteral("Valore")});
    m_list->setRootIsDecorated(false);
    grid->addWidget(new QLabel(QStringLiteral("Campo"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Operatore"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Valore"), this), 0, 2);
    grid->addWidget(m_field, 1, 0);
    grid->addWidget(m_op, 1, 1);
    grid->addWidget(m_value, 1, 2);
    grid->addWidget(add, 1, 3);
    grid->addWidget(m_list, 2, 0, 1, 3);
    grid->addWidget(remove, 2, 3, Qt::AlignTop);
    grid->addWidget(m_join, 3, 0, 1, 2);
    auto* open = new QPushButton(QStringLiteral("A&pri..."), this);
    open->setObjectName(QStringLiteral("buApri"));
    auto* save = new QPushButton(QStringLiteral("&Salva..."), this);
    save->setObjectName(QStringLiteral("buSalva"));
    grid->addWidget(open, 3, 2, Qt::AlignRight);
    grid->addWidget(save, 3, 3);
    connect(open, &QPushButton::clicked, this, [this] { QxGuard([this] { OpenWithDialog(); }); });
    connect(save, &QPushButton::clicked, this, [this] { QxGuard([this] { SaveWithDialog(); }); });
    grid->setColumnStretch(2, 1);
    connect(add, &QPushButton::clicked, this, [this] { QxGuard([this] { AddFromEditors(); }); });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
        if (row >= 0) {
            m_conditions.removeAt(row);
            RefreshList();
        }
    });
    connect(m_join, &QComboBox::currentIndexChanged, this, [this](int i) { m_or = i == 1; });
}

QString TfrQxFiltro::OperatorCaption(TQxFilterOp op)
{
    static const char* const captions[] = {"uguale a", "diverso da", "minore di", "minore o uguale a", "maggiore di",
                                           "maggiore o uguale a", "inizia con", "contiene", "è vuoto", "non è vuoto"};
    return QString::fromUtf8(captions[op]);
}

void TfrQxFiltro::SetXMLFilter(const QString& xml)
{
    QVector<Field> fields;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("campo"))
            continue;
        const auto a = r.attributes();
        Field f{a.value(QLatin1String("nome")).toString().trimmed(), a.value(QLatin1String("titolo")).toString(),
                a.value(QLatin1String("tipo")).toString().trimmed().toLower()};
        if (!isIdentifier(f.name))
            throw EQxError(QStringLiteral("Descrizione del filtro: nome di campo non valido \"%1\".").arg(f.name));
        if (f.type.isEmpty())
            f.type = QStringLiteral("testo");
        if (!QStringList{QStringLiteral("testo"), QStringLiteral("intero"), QStringLiteral("decimale"), QStringLiteral("data")}.contains(f.type))
            throw EQxError(QStringLiteral("Descrizione del filtro: tipo \"%1\" sconosciuto.").arg(f.type));
        if (f.caption.isEmpty())
            f.caption = f.name;
        fields.append(f);
    }
    if (r.hasError())
        throw EQxError(QStringLiteral("Descrizione del filtro non leggibile: %1").arg(r.errorString()));
    m_xml = xml;
    m_fields = fields;
    m_conditions.clear();
    m_field->clear();
    for (const Field& f : m_fields)
        m_field->addItem(f.caption, f.name);
    RefreshList();
}

const TfrQxFiltro::Field* TfrQxFiltro::FindField(const QString& name) const
{
    for (const Field& f : m_fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

void TfrQxFiltro::AddCondition(const QString& field, TQxFilterOp op, const QString& value)
{
    if (!FindField(field))
        throw EQxError(QStringLiteral("Il campo \"%1\" non è tra quelli filtrabili.").arg(field));
    m_conditions.append(Condition{field, op, value});
    RefreshList();
}

void TfrQxFiltro::AddFromEditors()
{
    if (m_field->currentIndex() < 0)
        return;
    AddCondition(m_field->currentData().toString(), TQxFilterOp(m_op->currentData().toInt()), m_value->text());
    Build(nullptr); // a value that does not fit is refused at once
    m_value->clear();
}

void TfrQxFiltro::ClearConditions()
{
    m_conditions.clear();
    RefreshList();
}

void TfrQxFiltro::SetJoinOr(bool orJoin)
{
    m_or = orJoin;
    m_join->setCurrentIndex(orJoin ? 1 : 0);
}

void TfrQxFiltro::RefreshList()
{
    m_list->clear();
    for (const Condition& c : m_conditions) {
        const Field* f = FindField(c.field);
        m_list->addTopLevelItem(new QTreeWidgetItem({f ? f->caption : c.field, OperatorCaption(c.op),
                                                     c.op >= fopIsNull ? QString() : c.value}));
    }
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
}

QString TfrQxFiltro::FilterData() const
{
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("filtrodati"));
    w.writeAttribute(QStringLiteral("unione"), m_or ? QStringLiteral("O") : QStringLiteral("E"));
    for (const Condition& c : m_conditions) {
        w.writeEmptyElement(QStringLiteral("condizione"));
        w.writeAttribute(QStringLiteral("campo"), c.field);
        w.writeAttribute(QStringLiteral("operatore"), QString::number(int(c.op)));
        w.writeAttribute(QStringLiteral("valore"), c.value);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void TfrQxFiltro::SetFilterData(const QString& data)
{
    QVector<Condition> conditions;
    bool orJoin = false;
    bool root = false;
    QXmlStreamReader r(data);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = r.attributes();
        if (r.name() == QLatin1String("filtrodati")) {
            root = true;
            orJoin = a.value(QLatin1String("unione")) == QLatin1String("O");
            continue;
        }
        if (r.name() != QLatin1String("condizione"))
            continue;
        const QString field = a.value(QLatin1String("campo")).toString();
        bool ok = false;
        const int op = a.value(QLatin1String("operatore")).toInt(&ok);
        if (!FindField(field))
            throw EQxError(QStringLiteral("Il filtro salvato usa il campo \"%1\", che non è tra quelli filtrabili.").arg(field));
        if (!ok || op < fopEqual || op > fopNotNull)
            throw EQxError(QStringLiteral("Il filtro salvato contiene un operatore sconosciuto."));
        conditions.append(Condition{field, TQxFilterOp(op), a.value(QLatin1String("valore")).toString()});
    }
    if (r.hasError() || !root)
        throw EQxError(QStringLiteral("Il file non contiene un filtro leggibile."));
    const QVector<Condition> previous = m_conditions;
    const bool previousOr = m_or;
    m_conditions = conditions;
    m_or = orJoin;
    try {
        Build(nullptr); // every value must fit its field
    } catch (...) {
        m_conditions = previous;
        m_or = previousOr;
        throw;
    }
    m_join->setCurrentIndex(m_or ? 1 : 0);
    RefreshList();
}

void TfrQxFiltro::SaveToFile(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(FilterData().toUtf8()) < 0 || !file.commit())
        throw EQxError(QStringLiteral("Impossibile salvare il filtro in %1: %2").arg(path, file.errorString()));
}

void TfrQxFiltro::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EQxError(QStringLiteral("Impossibile leggere il filtro %1: %2").arg(path, file.errorString()));
    SetFilterData(QString::fromUtf8(file.readAll()));
}

void TfrQxFiltro::OpenWithDialog()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Apri un filtro"), m_dataDir,
                                                      QStringLiteral("Filtri (*.qxf);;Tutti i file (*)"));
    if (!path.isEmpty())
        LoadFromFile(path);
}

void TfrQxFiltro::SaveWithDialog()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salva il filtro"), m_dataDir,
                                                QStringLiteral("Filtri (*.qxf)"));
    if (path.isEmpty())
        return;
    if (!path.contains(QLatin1Char('.')))
        path += QStringLiteral(".qxf");
    SaveToFile(path);
}

QString TfrQxFiltro::GetCondition() const
{
    return Build(nullptr);
}

QString TfrQxFiltro::GetCondition(TQxParams& params) const
{
    return Build(&params);
}

QString TfrQxFiltro::Build(TQxParams* params) const
{
    QStringList parts;
    int n = 0;
    for (const Condition& c : m_conditions) {
        const Field* f = FindField(c.field);
        if (!f)
            continue;
        if (c.op == fopIsNull || c.op == fopNotNull) {
            parts.append(QStringLiteral("(%1 IS %2NULL)").arg(f->name, c.op == fopNotNull ? QStringLiteral("NOT ") : QString()));
            continue;
        }
        QVariant value;
        QString literal;
        QString column = f->name;
        const QString v = c.value.trimmed();
        if (f->type == QLatin1String("intero")) {
            bool ok = false;
            const qlonglong i = v.toLongLong(&ok);
            if (!ok)
                throw EQxError(QStringLiteral("\"%1\": \"%2\" non è un numero intero.").arg(f->caption, v));
            value = i;
            literal = QString::number(i);
        } else if (f->type == QLatin1String("decimale")) {
            bool ok = false;
            const double d = QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok)
                throw EQxError(QStringLiteral("\"%1\": \"%2\" non è un numero.").arg(f->caption, v));
            value = d;
            literal = QString::number(d, 'g', 15);
        } else if (f->type == QLatin1String("data")) {
            const QDate d = TQxDBDateEdit::ParseItalianDate(v);
            if (!d.isValid())
                throw EQxError(QStringLiteral("\"%1\": \"%2\" non è una data (gg/mm/aaaa).").arg(f->caption, v));
            value = d;
            literal = QLatin1Char('\'') + d.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
        } else {
            // Texts are searched ignoring accents and case.
            column = QxSearchCollated(f->name);
            value = QxSearchText(c.value);
            literal = quoted(value.toString());
        }
        QString rhs = literal;
        if (params) {
            const QString name = QStringLiteral("QXF%1").arg(++n);
            params->Add(name, QMetaType::UnknownType, value);
            rhs = QLatin1Char(':') + name;
        }
        static const char* const ops[] = {"=", "<>", "<", "<=", ">", ">=", "STARTING WITH", "CONTAINING"};
        parts.append(QStringLiteral("(%1 %2 %3)").arg(column, QString::fromLatin1(ops[c.op]), rhs));
    }
    return parts.join(m_or ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
}

} // namespace Qx
