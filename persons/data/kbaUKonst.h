#pragma once
// Messages and labels of the person registry. Each entry keeps the number it
// is known by ("_kba_" + number); "\n" is a line break.

namespace Qx {

inline constexpr const char* _kba_00003 = "#KBA-W100\nIMPOSSIBILE INSERIRE \nUn indirizzo di questo tipo è già presente";
inline constexpr const char* _kba_00004 =
    "#KBA-W101\nIMPOSSIBILE INSERIRE \nUn indirizzo di questo tipo è già presente per il soggetto indicato";
inline constexpr const char* _kba_00005 = "#KBA-W110\nValore non valido per il campo \"Cognome\"";
inline constexpr const char* _kba_00006 = "#KBA-W111\nValore non valido per il campo \"Nome\"";
inline constexpr const char* _kba_00007 = "#KBA-W200\nNon è stata definita una Categoria Anagrafica";
inline constexpr const char* _kba_00008 = "#KBA-W222\nSoggetto anagrafico non presente.\nID = %d";
inline constexpr const char* _kba_00900 = "#KBA-QX01\nxafAnaBase.ClassForm MUST be \"TfmAnaBase\"";
inline constexpr const char* _kba_00901 = "#KBA-QX02\nFrames of type %s MUST be contained in forms of type TfmAnaBase";
inline constexpr const char* _kba_01002 = "Ricerca di un soggetto anagrafico";
inline constexpr const char* _kba_01003 = "Tutte le classi";
inline constexpr const char* _kba_01004 = "Tutte le classi di qualunque sede";
inline constexpr const char* _kba_01005 = "Nuova tipologia di indirizzo";
inline constexpr const char* _kba_01006 = "Scegli il soggetto da associare al presente indirizzo";
inline constexpr const char* _kba_01007 =
    "I dati visualizzati sono diversi rispetto a quelli registrati nel database\nper il soggetto selezionato. Si desidera aggiornarli ?";
inline constexpr const char* _kba_01008 =
    "Nell'archivio esiste già un soggetto con i seguenti dati:\n\nCognome: %s\nNome: %s\nData di nascita: %s\nLuogo di nascita: "
    "%s\n\nSi tratta dello stesso soggetto ?";
inline constexpr const char* _kba_01009 = "GENITORE / TUTORE dell'alunno:\n\n%s  %s\n%s";
inline constexpr const char* _kba_01010 = "ATTENZIONE! Esiste già un soggetto con il codice anagrafico %s";
inline constexpr const char* _kba_01011 =
    "IMPOSSIBILE CANCELLARE!\nNel curriculum alunni ci sono %d record riferiti a questo soggetto,\ntra gli anni scolastici %s e %s ";
inline constexpr const char* _kba_01012 = "FILTRO CORRENTE";
inline constexpr const char* _kba_01013 = "Ritorna al filtro precedente ";
inline constexpr const char* _kba_01014 =
    "Impossibile escludere il soggetto dalla categoria anagrafica %s, usata per definire il filtro";
inline constexpr const char* _kba_01015 =
    "Impossibile modificare la categoria anagrafica.Eventualmente cancellarla e reinserirla.";
inline constexpr const char* _kba_01016 = "Categoria anagrafica %s già presente!";
inline constexpr const char* _kba_01017 = "Scegli il soggetto da cui acquisire l'indirizzo";
inline constexpr const char* _kba_01018 = "Tipo di indirizzo da acquisire";
inline constexpr const char* _kba_01019 = "Il soggetto selezionato non ha un indirizzo del tipo richiesto";
inline constexpr const char* _kba_01030 = "Operazione interrotta!";
inline constexpr const char* _kba_01040 = "Operazione possibile solo se il valore rappresenta un numero intero";
inline constexpr const char* _kba_01041 = "Tutte le sedi dell'istituto";
inline constexpr const char* _kba_01045 =
    "La presente funzione di calcolo del codice fiscale\nviene fornita come semplice aiuto per l'operatore.\n\nIl codice "
    "fiscale calcolato, per quanto valido,\n          POTREBBE NON CORRISPONDERE\na quello assegnato dal Ministero delle "
    "Finanze.";

// Messages of this system's own safety checks.
inline constexpr const char* _kba_01050 =
    "IMPOSSIBILE CANCELLARE!\nIl soggetto è genitore o tutore di %d soggetti dell'archivio.\nEliminare prima i legami di "
    "parentela.";
inline constexpr const char* _kba_01051 = "Impossibile ottenere una nuova chiave per la tabella %s:\n%s";
inline constexpr const char* _kba_01052 = "Impossibile individuare il comune dell'indirizzo:\n%s";
inline constexpr const char* _kba_01053 = "Condivisione dell'indirizzo non riuscita:\n%s";
inline constexpr const char* _kba_01054 = "Generazione della matricola non riuscita:\n%s";
inline constexpr const char* _kba_01055 =
    "L'indirizzo del soggetto selezionato è condiviso dai soggetti sotto elencati.\n\n%s\nEstendere le variazioni a tutti i "
    "soggetti interessati ?";
inline constexpr const char* _kba_01056 = "Non calcolato";

// Labels.
inline constexpr const char* _kba_02001 = "Cognome";
inline constexpr const char* _kba_02002 = "Nome";
inline constexpr const char* _kba_02003 = "Anno di nascita";
inline constexpr const char* _kba_02004 = "Data nascita";
inline constexpr const char* _kba_02005 = "Luogo nascita";
inline constexpr const char* _kba_02006 = "Inattivo";
inline constexpr const char* _kba_02007 = "Alunno";
inline constexpr const char* _kba_02008 = "Alunni";
inline constexpr const char* _kba_02009 = "Genitore / Tutore";
inline constexpr const char* _kba_02010 = "Genitori / Tutori";
inline constexpr const char* _kba_02011 = "Personale";
inline constexpr const char* _kba_02012 = "Personale";
inline constexpr const char* _kba_02013 = "Beneficiario";
inline constexpr const char* _kba_02014 = "Beneficiari";
inline constexpr const char* _kba_02015 = "Tipo";
inline constexpr const char* _kba_02016 = "Stato";
inline constexpr const char* _kba_02017 = "Categoria";
inline constexpr const char* _kba_02018 = "Anno scolastico";
inline constexpr const char* _kba_02019 = "Istituto";
inline constexpr const char* _kba_02020 = "Classe";
inline constexpr const char* _kba_02021 = "Inserimento";
inline constexpr const char* _kba_02022 = "consentito";
inline constexpr const char* _kba_02023 = "non consentito";
inline constexpr const char* _kba_02024 = "Matricola";
inline constexpr const char* _kba_02025 = "Cat. Liquidazione";
inline constexpr const char* _kba_02026 = "Qualif. Personale";
inline constexpr const char* _kba_02027 = "Anno Finanziario";
inline constexpr const char* _kba_02028 = "Tipo ";
inline constexpr const char* _kba_02029 = "Sede";
inline constexpr const char* _kba_02030 = "Altro";
inline constexpr const char* _kba_02031 = "Altro";

} // namespace Qx
