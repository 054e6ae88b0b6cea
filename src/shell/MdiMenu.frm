' Menu of the main window MDIMenu: the one description the window is built from and the
' function-list builder numbers. Every item is a block: a first line with the word Begin,
' the block type Menu and the item's name, the properties, and a last line End. Its position
' (function code) is its place among its siblings, level by level. Moving, adding or removing an item changes the codes stored in Tab_Funzioni and in
' the operators' rights strings.
'
' Properties of an item:
'   Caption     the caption, between double quotes, "&" marks the accelerator
'   Tag         "O" always shown, "D" always hidden, otherwise decided by the rights
'   Visible     0: hidden when the window is created
'   Enabled     0: disabled when the window is created
'   WindowList  -1: the submenu also lists the open child windows
'   Form        the form the item opens, by its registered name
'   Apertura    how the form is shown: Figlio (child, given the focus), FiglioSenzaFuoco
'               (child, no focus call), FiglioRilasciato (child, a new window at each
'               choice), Modale (modal, released when it closes), NonModale (a window of
'               its own beside the main window)
'   TagForm     tag set on the form before it is shown
'   Scostamento distance in twips of a modal form from the left and top of the client area
' Items without Form are submenus or are handled by the window itself.
Begin Form MDIMenu
   Caption         =   "GESTIONE PROTOCOLLO INFORMATICO"
   Begin Menu mnurubrica
      Caption         =   "RUBRICA"
      Begin Menu mnugestioneMD
         Caption         =   "Mittenti/Destinatari"
         Form            =   "FrmRubrica"
         Apertura        =   "FiglioSenzaFuoco"
      End
      Begin Menu MnuGruppi
         Caption         =   "Gestione Gruppi"
         Form            =   "FrmGruppiRubrica"
         Apertura        =   "FiglioSenzaFuoco"
      End
   End
   Begin Menu mnuprotocollo
      Caption         =   "PROTOCOLLO"
      Begin Menu mnuProtDoc
         Caption         =   "Protocollo Documenti"
         Form            =   "FrmProtocollo"
         Apertura        =   "Figlio"
      End
      Begin Menu mnuProtDocEmerg
         Caption         =   "Protocollo Emergenza"
         Enabled         =   0
         Form            =   "frmProtocolloEme"
         Apertura        =   "Figlio"
      End
      Begin Menu mnuProtEml
         Caption         =   "Protocollo E-Mail"
         Form            =   "FrmProtEmail"
         Apertura        =   "Figlio"
      End
      Begin Menu mnuiter
         Caption         =   "Iter Documento"
         Form            =   "FrmGestIter"
         Apertura        =   "Figlio"
      End
      Begin Menu mnucollegprovv
         Caption         =   "Collegamento a Provvedimenti"
         Form            =   "FrmRicercaProt"
         Apertura        =   "FiglioSenzaFuoco"
         TagForm         =   "X"
      End
      Begin Menu MnuRecupera
         Caption         =   "Recupero Protocolli di Emergenza"
         Begin Menu mnuassdefprot
            Caption         =   "Recupero da Registro Telematico"
            Form            =   "FrmRecuperaEmeT"
            Apertura        =   "Figlio"
         End
         Begin Menu MnuCartaceo
            Caption         =   "Recupero da Registro Cartaceo"
            Form            =   "FrmProtoManuale"
            Apertura        =   "Figlio"
         End
      End
   End
   Begin Menu MnuRiepiloghi
      Caption         =   "RIEPILOGHI"
      Begin Menu mnuricercaprot
         Caption         =   "Ricerca Protocolli"
         Form            =   "FrmFiltroRProt"
         Apertura        =   "FiglioRilasciato"
      End
      Begin Menu mnustAP
         Caption         =   "Consulta Storico Acquedotto Pervano"
         Visible         =   0
         Enabled         =   0
         Form            =   "FrmStoricoAB"
         Apertura        =   "FiglioRilasciato"
      End
      Begin Menu mnuSTAB
         Caption         =   "Ricerca Protocolli su Storico Autorità Bacino"
         Form            =   "FrmStoricoRProt"
         Apertura        =   "FiglioRilasciato"
      End
      Begin Menu MnuStoricoASL
         Caption         =   "Consulta Storico Norvi - Mirto"
         Visible         =   0
         Form            =   "FrmStoricoASL"
         Apertura        =   "FiglioRilasciato"
      End
      Begin Menu MnuConsulta
         Caption         =   "Ricerca Protocolli Classificati"
         Form            =   "FrmRiepFascicoli"
         Apertura        =   "Figlio"
      End
      Begin Menu MnuRiepiloghiIter
         Caption         =   "Iter Documenti"
         Form            =   "FrmRiepiloghiIter"
         Apertura        =   "Figlio"
      End
      Begin Menu mnuricprotope
         Caption         =   "Visualizza pratiche non ancora evase"
         Form            =   "FrmScadPratiche"
         Apertura        =   "Figlio"
      End
      Begin Menu MnuStorico
         Caption         =   "Consulta Archivio Storico "
         Form            =   "FrmStorico"
         Apertura        =   "FiglioRilasciato"
      End
      Begin Menu mnuriepemerg
         Caption         =   "Attivita' in emergenza"
         Form            =   "frmRicercaEmergenza"
         Apertura        =   "Figlio"
      End
   End
   Begin Menu mnustampe
      Caption         =   "STAMPE"
      Begin Menu mnuregprotgen
         Caption         =   "Stampe Periodiche"
         Form            =   "FrmStampe"
         Apertura        =   "Modale"
      End
      Begin Menu mnuregprotgiorn
         Caption         =   "Scarico Protocolli su CD"
         Form            =   "frmStampaRegistro"
         Apertura        =   "Modale"
      End
      Begin Menu mnuScadenzario
         Caption         =   "Stampa Scadenzario"
         Form            =   "FrmStampaScad"
         Apertura        =   "Modale"
      End
   End
   Begin Menu fff
      Caption         =   "TABELLE"
      Begin Menu MnuOggetti
         Caption         =   "Oggetti Ricorrenti"
         Form            =   "FrmOggettiR"
         Apertura        =   "Figlio"
      End
      Begin Menu mnuComuni
         Caption         =   "Comuni d'Italia"
         Form            =   "FrmComuni"
         Apertura        =   "Figlio"
      End
      Begin Menu mnucodici
         Caption         =   "Codici Applicazione"
         Form            =   "frmCodici"
         Apertura        =   "Figlio"
      End
      Begin Menu mnucatcla
         Caption         =   "Titoli/Categorie/Classi/Fascicoli"
         Form            =   "FrmTitoli"
         Apertura        =   "Figlio"
      End
   End
   Begin Menu MnuServizi
      Caption         =   "SERVIZI"
      Begin Menu MnuScanner
         Caption         =   "Elenco Scanner Attivi"
      End
      Begin Menu MnuCambia
         Caption         =   "Cambio Dipartimento"
         Form            =   "FrmCambiaDip"
         Apertura        =   "Modale"
         Scostamento     =   200
      End
      Begin Menu MnuCemail
         Caption         =   "Cambio Indirizzo E-mail"
         Form            =   "FrmCambiaEmail"
         Apertura        =   "Modale"
         Scostamento     =   200
      End
      Begin Menu MnuServSYS
         Caption         =   "Sistema"
         Begin Menu MnuServOper
            Caption         =   "Operatori"
            Form            =   "FrmOperatoriNew"
            Apertura        =   "Modale"
         End
         Begin Menu MnuStoOpe
            Caption         =   "Consulta Storico Operatori"
            Form            =   "frmStoricoOPE"
            Apertura        =   "FiglioRilasciato"
         End
         Begin Menu MnuLogAccessi
            Caption         =   "Consulta LOG Accessi"
            Form            =   "FrmLogAccessi"
            Apertura        =   "Modale"
         End
         Begin Menu MnuPostazioni
            Caption         =   "Gestione Postazioni di Protocollo"
            Form            =   "frmPostazioni"
            Apertura        =   "Modale"
         End
         Begin Menu NmuModifica
            Caption         =   "Modifica Tipo Protocollo (E/U)"
            Form            =   "FrmModifProto"
            Apertura        =   "Figlio"
            TagForm         =   "CANCELLA"
         End
         Begin Menu MnuRecuperaProto
            Caption         =   "Recupera Protocolli"
            Form            =   "FrmRecuperaProto"
            Apertura        =   "Figlio"
         End
      End
      Begin Menu MnuStrutture
         Caption         =   "Gestione Struttura dell'Ente"
         Begin Menu mnudatiente
            Caption         =   "Anagrafe Aree/Dipartimenti/Uffici"
            Form            =   "FrmTreeStruttura"
            Apertura        =   "FiglioSenzaFuoco"
         End
         Begin Menu MnuRUffici
            Caption         =   "Raggruppamento Uffici"
            Form            =   "FrmGruppiUffici"
            Apertura        =   "FiglioSenzaFuoco"
         End
         Begin Menu MnuAggStrutture
            Caption         =   "Aggiornamento Automatico Dipartimenti/Uffici"
            Form            =   "FrmAggStrutture"
            Apertura        =   "Modale"
            Scostamento     =   150
         End
         Begin Menu MnuStoDipe
            Caption         =   "Consulta Storico Dipartimenti"
            Form            =   "frmDipStorico"
            Apertura        =   "Modale"
         End
         Begin Menu MnuStoUff
            Caption         =   "Consulta Storico Uffici"
            Form            =   "frmUffStorico"
            Apertura        =   "Modale"
         End
      End
      Begin Menu MNUgestRegistri
         Caption         =   "Gestione Registri di Emergenza"
         Begin Menu mnuregemerg
            Caption         =   "Anagrafe Registri d'emergenza"
            Form            =   "frmAnaRegistriEme"
            Apertura        =   "Modale"
         End
         Begin Menu MnuSessioni
            Caption         =   "Gestione Sessioni di Emergenza"
            Form            =   "frmSessioniEme"
            Apertura        =   "Modale"
         End
      End
      Begin Menu mnuscadenze
         Caption         =   "Scadenzario Attivita'"
         Form            =   "FrmScadenzario"
         Apertura        =   "Modale"
      End
      Begin Menu mnucancprot
         Caption         =   "Cancellazione Protocollo"
         Form            =   "FrmCancProto"
         Apertura        =   "Figlio"
         TagForm         =   "CANCELLA"
      End
      Begin Menu mnuforms
         Caption         =   "FINESTRE "
         WindowList      =   -1
         Begin Menu mnusovrapponi
            Caption         =   "Sovrapponi"
         End
         Begin Menu mnuaffianca
            Caption         =   "Affianca Orizzontalmente"
         End
         Begin Menu mnuaffvert
            Caption         =   "Affianca Verticalmente"
         End
         Begin Menu mnudispicone
            Caption         =   "Disponi Icone"
         End
         Begin Menu mnuRG
            Caption         =   "Crea Elenco funzioni"
            Visible         =   0
            Enabled         =   0
         End
      End
   End
   Begin Menu MnuUscita
      Caption         =   "USCITA"
      Tag             =   "O"
   End
   Begin Menu MnuInformazioni
      Caption         =   "&?"
      Tag             =   "O"
      Form            =   "frmAbout"
      Apertura        =   "NonModale"
   End
End
