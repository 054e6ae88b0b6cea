#pragma once
// "FrmInsClass" ("Classificazione del documento"): the modal picker of one class of the
// scheme (title, category, class: by code or by the start of the description, with the
// decode list ListDecod) and of one or more of its open dossiers (LstSchedario). It
// writes nothing: the opener reads the choice after it closes.
//
//   auto picker = ui::createForm("FrmInsClass");
//   picker->setMember("Confermato", false);
//   picker->showModal();
//   if (picker->member("Confermato").toBool())
//       ... member("CodiciFascicoli"), member("DescrizioniFascicoli") (lists of texts)
//
// The code texts are "title.category.class.dossier" (dossier code without leading
// zeros), the descriptions "title\category\class\dossier"; one element per dossier in the
// list at confirmation, the chosen ones first, the rest empty. "SceltaConfermata" is the
// registration form's name of Confermato.

#include "classification/schema.h"

#include "core/decodifica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <memory>

namespace velmo::classification {

inline const QString NomeFrmInsClass = QStringLiteral("FrmInsClass");

class FrmInsClass : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool Confermato MEMBER Confermato)
    Q_PROPERTY(bool SceltaConfermata MEMBER Confermato)
    Q_PROPERTY(QStringList CodiciFascicoli READ codici WRITE setCodici)
    Q_PROPERTY(QStringList DescrizioniFascicoli READ descrizioni WRITE setDescrizioni)
public:
    FrmInsClass();

    Variant CodiciFascicoli;
    Variant DescrizioniFascicoli;
    bool Confermato = false;

    bool Ctrl_Formale();
    void Carica_Fascicoli();

    ui::Label* LblTitolo;
    ui::TextBox* CodTitolo;
    ui::Label* DescTitolo;
    ui::Label* LblCategoria;
    ui::TextBox* CodCategoria;
    ui::Label* DescCategoria;
    ui::Label* LblClasse;
    ui::TextBox* CodClasse;
    ui::Label* DescClasse;
    ui::Label* LblFascicoli;
    ui::ListBox* LstSchedario;
    ui::ListBox* ListDecod;
    ui::CommandButton* CmdRegistra;
    ui::CommandButton* CmdEsci;
    ui::CommandButton* cmdSchedarioSu;

    void CodTitolo_KeyPress(int& keyAscii);
    void CodCategoria_KeyPress(int& keyAscii);
    void CodClasse_KeyPress(int& keyAscii);
    void CodTitolo_Change();
    void CodCategoria_Change();
    void CodClasse_Change();
    void CodTitolo_DblClick() { cerca(Livello::Titolo); }
    void CodCategoria_DblClick() { cerca(Livello::Categoria); }
    void CodClasse_DblClick() { cerca(Livello::Classe); }
    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    void CmdRegistra_Click();
    void CmdEsci_Click();
    void cmdSchedarioSu_Click();
    // The lookup of a level, as Enter or a double click in its code box starts it.
    void cerca(Livello l);

protected:
    void Form_Activate() override;

private:
    void costruisci();
    void tasto(Livello l, int& keyAscii);
    bool verifica(Livello l, const QString& messaggio, ui::TextBox* casella);
    QStringList codici() const;
    QStringList descrizioni() const;
    void setCodici(const QStringList& v);
    void setDescrizioni(const QStringList& v);

    std::unique_ptr<core::ListaDecodifica> decod_;
    QString TestoSQL;
};

} // namespace velmo::classification
