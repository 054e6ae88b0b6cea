/*
 * Logs an operator in against Tab_Operatori and hands over to the main window. The lookup fills
 * gOperatore and gSessione from three queries through the generic data server and notes its
 * success in trovato_. The OK button repeats the lookup, compares the typed password in its
 * ciphered form with the stored one and then runs cbuOk_Click, which the LoginAvvio interface also
 * exposes on its own. That last step reads the rights from gOperatore, so a lookup has to come
 * before it.
 */
#include "shell/loginprovvisorio.h"

#include "core/abilitamenu.h"
#include "core/caricadati.h"
#include "core/cifra.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/variant/vb.h"
#include "shell/avvio.h"
#include "shell/mdimenu.h"
#include "shell/sfondo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::shell {

using namespace core;

LoginProvvisorio::LoginProvvisorio()
    : ui::Form(NomeFormLogin)
{
    setCaption(QStringLiteral("Immissione Operatore e Password"));
    LblOperatore = new ui::Label(QStringLiteral("LblOperatore"), QStringLiteral("Operatore"), this);
    txtOperatore = new ui::TextBox(QStringLiteral("txtOperatore"), this);
    lblPassword = new ui::Label(QStringLiteral("lblPassword"), QStringLiteral("Password"), this);
    txtPassword = new ui::TextBox(QStringLiteral("txtPassword"), this);
    txtPassword->setPasswordChar(QStringLiteral("*"));
    txtPassword->setMaxLength(10);
    cbuOk = new ui::CommandButton(QStringLiteral("cbuOk"), QStringLiteral("OK"), this);
    cbuOk->setDefault(true);
    cbuEsci = new ui::CommandButton(QStringLiteral("cbuEsci"), QStringLiteral("ESCI"), this);

    auto* campi = new QFormLayout;
    campi->addRow(LblOperatore, txtOperatore);
    campi->addRow(lblPassword, txtPassword);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cbuOk);
    pulsanti->addWidget(cbuEsci);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campi);
    layout->addLayout(pulsanti);
    resize(360, 140);

    // The button goes to Accedi_Click and not to the method bearing its name: cbuOk_Click only
    // completes a login and compares no password.
    connect(cbuOk, &ui::CommandButton::Click, this, &LoginProvvisorio::Accedi_Click);
    connect(cbuEsci, &ui::CommandButton::Click, this, &LoginProvvisorio::cbuEsci_Click);
    // Once the code is edited, the record loaded for the former one no longer counts as found.
    connect(txtOperatore, &ui::TextBox::Change, this, [this] { trovato_ = false; });
}

// Every early return leaves trovato_ false, and the refusals come before the first write to
// gOperatore, so an unknown or inactive code does not disturb the operator loaded before.
void LoginProvvisorio::txtOperatore_LostFocus()
{
    trovato_ = false;
    // Blanks go first, then the cut to eight characters: " OPER12345 " is looked up as "OPER1234".
    const QString codice = vb::Left(vb::Trim(txtOperatore->text()), 8);
    if (codice.isEmpty())
        return;
    const QString istruzione =
        QStringLiteral("SELECT op_codice_operatore,op_nome,Op_Cognome,op_fl_password,op_password,"
                       "op_ente,op_dipartimento,op_codiceufficio,op_data,op_livello,op_abilitazioni,"
                       "op_funzioni,op_email,Op_UserNameEmail,Op_PwdEmail, Op_AbilPrivacy,op_attivo,Op_Sup "
                       "FROM [Tab_Operatori] WHERE [Op_Codice_Operatore] = '")
        + RaddoppiaApici(codice) + u'\'';
    const Variant r = CaricaVettore(gConfig.PathProtocollo, istruzione, 0, 2,
                                    QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID,
                                    gSrvGenerale.Oggetto);
    if (!r.isArray()) {
        MostraMessaggio(QStringLiteral("Operatore inesistente o non abilitato alla procedura"));
        return;
    }
    // Columns are counted from the array's lower bound, and the numbers below follow the order of
    // the SELECT list: a column inserted in the middle shifts all those after it.
    auto campo = [&](int i) { return r.at(r.lbound() + i).text(); };
    // Only "N" refuses the operator; an empty op_attivo passes.
    if (campo(16) == u"N") {
        MostraMessaggio(QStringLiteral("Codice Operatore non attivo"));
        return;
    }
    DatiOperatore& o = gOperatore;
    o.Codice = campo(0);
    o.Nome = campo(1);
    o.Cognome = campo(2);
    o.FlagPassword = campo(3);
    o.Password = campo(4);
    o.Ente = campo(5);
    o.Dipartimento = campo(6);
    o.Ufficio = campo(7);
    // Text that is no date leaves DataPassword untouched instead of failing the conversion.
    if (vb::IsDate(Variant(campo(8))))
        o.DataPassword = Variant(campo(8)).toDateTime();
    o.Livello = int16_t(qRound(vb::Val(campo(9))));
    // Empty or non-numeric text has the value 0 and becomes "0"; anything else keeps its original
    // text.
    o.Abilitazioni = vb::Val(campo(10)) == 0 ? QStringLiteral("0") : campo(10);
    o.Funzioni = campo(11);
    o.Email = campo(12);
    o.UserEmail = campo(13);
    // A mail password that cannot be deciphered is emptied and the login goes on.
    try {
        o.PwdEmail = Cifra(0, chiaviCifratura().Password, campo(14), true);
    } catch (const RuntimeError&) {
        o.PwdEmail.clear();
    }
    o.AbilPrivacy = campo(15);
    o.Sup = campo(17);
    o.SessioneEmergenza.clear();

    const Variant dip = Caricadati(QStringLiteral("PROTOCOLLO"),
                                   QStringLiteral("SELECT Op_DIP, Op_Uff From Tab_Operatori_DIP "
                                                  "WHERE (Op_Codice = '")
                                       + RaddoppiaApici(o.Codice) + QStringLiteral("') AND (Op_Ente = '")
                                       + RaddoppiaApici(o.Ente) + QStringLiteral("')"),
                                   gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
    if (dip.isArray())
        gSessione.DipUffAbilitati = dip;
    const Variant ente = CaricaVettore(
        gConfig.PathProtocollo,
        QStringLiteral("SELECT Ente_Denominazione, Ente_Posta_POP, Ente_Posta_SMTP,"
                       "Ente_Posta_PortaServer FROM Tab_enti WHERE Ente_codice= '")
            + RaddoppiaApici(o.Ente) + u'\'',
        0, 2, QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    // Without a row for the organisation gSessione keeps what it holds, such as the
    // DenominazioneEnte read from the settings file.
    if (ente.isArray()) {
        gSessione.DenominazioneEnte = ente.at(ente.lbound()).text();
        gSessione.ServerPOP = ente.at(ente.lbound() + 1).text();
        gSessione.ServerSMTP = ente.at(ente.lbound() + 2).text();
        gSessione.PortaServerPosta = ente.at(ente.lbound() + 3).text();
    }
    // Set last, so that an error thrown by one of the queries above leaves the operator as not
    // found.
    trovato_ = true;
}

// The typed text is trimmed, turned to upper case and ciphered, and the result is compared with
// the stored value, which is itself trimmed and upper-cased; the stored password is not
// deciphered.
void LoginProvvisorio::Accedi_Click()
{
    txtOperatore_LostFocus();
    if (!trovato_)
        return;
    QString cifrata;
    try {
        cifrata = Cifra(1, chiaviCifratura().Password, vb::Trim(txtPassword->text()).toUpper(), true);
    } catch (const RuntimeError&) {
    }
    // An empty result, which is also what a failed ciphering leaves, is refused before the
    // comparison, since it would otherwise equal an empty stored password.
    if (cifrata.isEmpty() || cifrata != vb::Trim(gOperatore.Password).toUpper()) {
        MostraMessaggio(QStringLiteral("Password errata "));
        txtPassword->clear();
        return;
    }
    cbuOk_Click();
}

void LoginProvvisorio::cbuOk_Click()
{
    // The first call of istanza() builds the main window, so its menu exists when the operator's
    // rights are applied; the window is shown only after that, with login and background gone.
    MDIMenu& finestra = MDIMenu::istanza();
    AbilitaMenu(finestra, gOperatore.Funzioni);
    gSessione.Emergenza = false;
    Unload();
    chiudiSfondo();
    finestra.show();
}

void LoginProvvisorio::cbuEsci_Click()
{
    ChiudiApplicazione(0);
}

// An existing registration wins, so another login form has to be registered before this call.
void registraLoginProvvisorio()
{
    if (!ui::isFormRegistered(NomeFormLogin))
        ui::registerForm(NomeFormLogin, [] { return std::make_unique<LoginProvvisorio>(); });
}

} // namespace velmo::shell
