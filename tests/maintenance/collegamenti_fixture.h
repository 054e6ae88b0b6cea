#pragma once
// The link windows' tests: the registration form's fixture (a protocol database
// made from db/, the generic data server stand-in behind a recorder, toolbar and status
// bar, an MDI area) with the maintenance forms registered, and stand-ins of the forms of
// later subsystems that these windows open or call back.

#include "registration/protocollo_fixture.h"

#include "maintenance/frmcollega.h"
#include "maintenance/frmdetcollegati.h"
#include "maintenance/frmdettaglioprotocollo.h"
#include "maintenance/registrazioni.h"

#include <QLineEdit>

#include <map>
#include <vector>

namespace velmo::test {

// What a stand-in form was given when it was shown, or that it was called back.
struct EventoFinto {
    QString nome;
    QString evento; // "mostrata" or "btnTB_Click(i)"
    QString caption;
    QString tag;
    std::map<QString, QString> caselle; // text boxes and the public values, by name
};

inline std::vector<EventoFinto>& eventiFinti()
{
    static std::vector<EventoFinto> e;
    return e;
}

// A form of a later subsystem: text boxes by name, a public btnTB_Click that the link
// window calls by name, and a record of its showing.
class FormFinta : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool RegistrazioneEmergenza MEMBER RegistrazioneEmergenza)

public:
    FormFinta(const QString& nome, const QStringList& caselle) : ui::Form(nome)
    {
        for (const QString& c : caselle)
            (new QLineEdit(this))->setObjectName(c);
    }
    bool RegistrazioneEmergenza = true;

    Q_INVOKABLE void btnTB_Click(int index)
    {
        eventiFinti().push_back({objectName(), QStringLiteral("btnTB_Click(%1)").arg(index), {}, {}, {}});
    }

protected:
    void Form_Activate() override
    {
        EventoFinto e{objectName(), QStringLiteral("mostrata"), caption(), tag(), {}};
        for (const QLineEdit* c : findChildren<QLineEdit*>())
            e.caselle[c->objectName()] = c->text();
        // The viewer's public value, beside its boxes.
        e.caselle[QStringLiteral("RegistrazioneEmergenza")] =
            RegistrazioneEmergenza ? QStringLiteral("True") : QStringLiteral("False");
        eventiFinti().push_back(e);
    }
};

class CollegamentiFixture : public ProtocolloFixture {
protected:
    void SetUp() override
    {
        ProtocolloFixture::SetUp();
        maintenance::registraFormManutenzione();
        eventiFinti().clear();
        for (const auto& [nome, caselle] : finte)
            ui::registerForm(nome, [nome, caselle] { return std::make_unique<FormFinta>(nome, caselle); });
    }

    void TearDown() override
    {
        for (const auto& [nome, caselle] : finte)
            ui::registerForm(nome, nullptr);
        ProtocolloFixture::TearDown();
    }

    // Both rows of a link, straight into the database.
    void collega(const QString& a, const QString& b)
    {
        esegui(QStringLiteral("INSERT INTO Tab_ProtocolliCollegati VALUES ('001', '%1', '%2', '%3', '%4'), "
                              "('001', '%3', '%4', '%1', '%2')")
                   .arg(a.left(1), a.mid(2), b.left(1), b.mid(2)));
    }
    // The link rows as "type-number>type-number", sorted.
    QStringList righeCollegamenti()
    {
        QStringList out;
        const QString tutte = leggi(QStringLiteral(
            "SELECT group_concat(r, ',') FROM (SELECT Tab_TipoProtocollo || '-' || Tab_NumeroProtocollo || '>' || "
            "Tab_TipoProtocolloC || '-' || Tab_NumeroProtocolloC AS r FROM Tab_ProtocolliCollegati ORDER BY r)"));
        if (!tutte.isEmpty())
            out = tutte.split(u',');
        return out;
    }
    // Texts of the events of the stand-ins, "name: event".
    static QStringList eventi()
    {
        QStringList out;
        for (const EventoFinto& e : eventiFinti())
            out << e.nome + QStringLiteral(": ") + e.evento;
        return out;
    }

    const std::vector<std::pair<QString, QStringList>> finte = {
        {QStringLiteral("FrmVisDocu1"), {QStringLiteral("txtAnno"), QStringLiteral("TxtNumero"), QStringLiteral("TxtEU")}},
        {QStringLiteral("frmProtAllegati"), {QStringLiteral("lblnumprot"), QStringLiteral("TxtForm")}},
        {QStringLiteral("FrmProtoManuale"), {}},
        {QStringLiteral("FrmRecuperaEmeT"), {}},
        {QStringLiteral("FrmRecuperaProto"), {}},
    };
};

} // namespace velmo::test
