#pragma once
// The checks of the fields of the entry's "Cabeçalho" tab, without widgets.
// Each check reads and writes the fields through TValoresCabEntMat (text,
// enabled, visible, by the control's name) and answers with TRespostaCab:
// accepted, or refused with its message, the message's kind, whether the
// header tab is shown, the field to focus and whether that field was emptied.
// Warnings that do not refuse come in `avisos`. The window's exit handlers run
// a check only when its field is left with Enter and copy the fields back; the
// header confirmation runs them all through FValidaCabecalho.
//
// Besides the checks: the stored access key changed with its audit row, the
// supplier of a saved entry re-keyed, who may delete an entry with liquidated
// payables, and the stepping through the saved entries of a branch.
#include "purchasing/entry/UEstadoEntMat.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class TConexaoBanco;

namespace entmat {

enum class TTipoMsgCab { Aviso, Informacao };

struct TMensagemCab {
  QString texto;
  TTipoMsgCab tipo = TTipoMsgCab::Aviso;
};

// One field as the checks see it. Numbers are texts in the C locale ("12.5").
struct TCampoCab {
  QString texto;
  bool habilitado = true;
  bool visivel = true;
};

class TValoresCabEntMat {
public:
  // The field of the name (an unknown field reads empty, enabled and visible).
  const TCampoCab campo(const QString& nome) const { return m_campos.value(nome); }
  QString texto(const QString& nome) const { return m_campos.value(nome).texto; }
  double numero(const QString& nome) const;
  bool habilitado(const QString& nome) const { return m_campos.value(nome).habilitado; }
  bool visivel(const QString& nome) const { return m_campos.value(nome).visivel; }

  void define(const QString& nome, const TCampoCab& c) { m_campos.insert(nome, c); }
  void setTexto(const QString& nome, const QString& texto);
  void setNumero(const QString& nome, double valor);
  void habilita(const QStringList& nomes, bool sim);
  void mostra(const QStringList& nomes, bool sim);

  QStringList nomes() const { return m_campos.keys(); }
  // The fields a check changed since the last limpaAlterados().
  const QSet<QString>& alterados() const { return m_alterados; }
  void limpaAlterados() { m_alterados.clear(); }

private:
  TCampoCab& mexe(const QString& nome);
  QHash<QString, TCampoCab> m_campos;
  QSet<QString> m_alterados;
};

struct TRespostaCab {
  bool aceita = true;
  TMensagemCab mensagem;    // of a refusal
  bool mostraCabecalho = false;
  QString foco;             // field to focus (empty: none)
  bool esvaziado = false;   // the focused field was emptied (or reset)
  QList<TMensagemCab> avisos; // shown while the value is accepted
  // The supplier check found the stored entry of the typed key in an option
  // other than inclusion: the window shows it and goes on by option.
  bool cabecalhoEncontrado = false;
  QString numOrdEncontrado;
  // A CT-e inclusion: the origin city list is reopened for the origin state.
  bool abreCidadesOrigem = false;

  static TRespostaCab recusa(const QString& texto, TTipoMsgCab tipo, const QString& foco, bool esvaziado,
                             bool mostraCabecalho = true)
  {
    TRespostaCab r;
    r.aceita = false;
    r.mensagem = {texto, tipo};
    r.foco = foco;
    r.esvaziado = esvaziado;
    r.mostraCabecalho = mostraCabecalho;
    return r;
  }
};

// What a check needs to know of the window beyond its fields.
struct TContextoCab {
  QString filial;           // the logged branch
  QString usuario;          // the logged user (the operations they may use)
  bool confirmacao = false; // run by the header confirmation ("&Ok" has the focus)
  bool abaItensAtiva = false;
  bool listaOperacaoComFoco = false; // the operation list is being left
  // A CT-e was imported and its origin municipality is known.
  bool cteComMunicipioOrigem = false;
};

// The entry's key (branch, supplier, number of 9).
struct TChaveCabEntMat {
  QString filial, fornecedor, numero;
};

class TCamposCabecalhoEntMat {
public:
  TCamposCabecalhoEntMat(TConexaoBanco* conexao, TEstadoEntMat& estado, TValoresCabEntMat& valores,
                         TContextoCab contexto);

  TValoresCabEntMat& valores() { return m_v; }
  TContextoCab& contexto() { return m_ctx; }

  // Parties, document and dates.
  TRespostaCab CodFornecExit2();
  bool FValidaDigitoCFOP(const QString& digitos) const;
  TRespostaCab FValidaNumeroNfZerado();
  TRespostaCab NumeroNfExit2();
  // The number's maximum length for the series and option (a series with a
  // letter allows 15); a number too long for it is emptied.
  int SerieChange();
  TRespostaCab FValidaModeloNF();
  // The model exists, and whether its documents carry an access key.
  bool FConsultaModeloNF(const QString& modelo, bool* possuiChave = nullptr) const;
  bool FModeloPossuiChave(const QString& modelo) const;
  TRespostaCab Dt_EmissaoExit2();
  TRespostaCab Dt_EntradaExit2();

  // Operation, CFOP, payment and accounts.
  // What the operation chosen sets (document type, books, observation field).
  void CodOperChange();
  TRespostaCab CodOperExit2();
  TRespostaCab CCFOPExit2();
  TRespostaCab CFOPExit2();
  TRespostaCab CodPrazoExit2();
  TRespostaCab ContaCxaExit2();
  TRespostaCab FValidaCentroCusto();
  TRespostaCab CodContExit2();
  TRespostaCab FValidaCSTIcms();
  TRespostaCab CSTExit2();
  TRespostaCab FValidaCstIpi();
  TRespostaCab FValidaTipoDoc();

  // Transport, freight bill, totals and access key.
  TRespostaCab CodTransptExit2();
  TRespostaCab CifFobExit2();
  // Every exit of the freight-bill value: opens or closes the freight-bill
  // group; left with Enter, an opened group takes the focus on its type.
  TRespostaCab FreteConhecExit(bool enter = true);
  TRespostaCab VencFreteConhExit2();
  // Every exit of the number: anything but digits empties it.
  TRespostaCab NumeroConhecExit();
  TRespostaCab NumeroConhecExit2();
  TRespostaCab NOPConhExit2();
  // Every exit: a blank freight-bill emission takes the invoice's; with
  // Enter the date is checked.
  TRespostaCab EmissaoConhecExit(bool enter);
  // Every exit of the freight-bill rate: its ICMS computed.
  void AliqIcmConhecExit();
  TRespostaCab TotalNfExit2();
  TRespostaCab DescPercExit2();
  TRespostaCab DescVlrNfExit();
  // The non-negative fields (BaseIcmNota, EncNaoTribut, EncForaNf, FreteConhec, PESOLIQNF, TotalISS).
  TRespostaCab FValidaNaoNegativo(const QString& campo);
  TRespostaCab FAliqIcmsEncargosExit2();
  TRespostaCab FValidaBaseIcmsSt();
  TRespostaCab FValidaAliqICMSST();
  TRespostaCab AliqIcmFreteExit2();
  TRespostaCab BaseIcmFreteNfExit2();
  TRespostaCab FreteNfExit2();
  TRespostaCab FValidaChaveAcesso();

  // The five totals against the invoice total.
  TRespostaCab TotalIPIExit2();
  TRespostaCab TotalIcmExit2();
  TRespostaCab IcmSubstitExit2();
  TRespostaCab EncargosExit2();
  TRespostaCab DescBoletaExit2();

  // The checks of the header in the confirmation's order, in the stretches
  // between which the window checks its PIS/COFINS fields: up to the ICMS
  // CST, the invoice freight, the payment term. The first refusal ends it.
  enum class TTrechoCabecalho { AteCstIcms, FreteNf, Prazo };
  TRespostaCab FValidaCabecalho(TTrechoCabecalho trecho);

  // The key of the entry on screen (number cut to its last 9 characters).
  TChaveCabEntMat chave() const;

private:
  TRespostaCab FValidaVlrNegativo(const QString& campo, const QString& legenda);
  TRespostaCab recusaData(const QString& campo, const QString& legenda);
  // The date of a field, completed; nullopt when blank; throws on an unreadable date.
  std::optional<QDate> data(const QString& campo);
  bool existe(const QString& sql, const QStringList& valores) const;
  QString parametro(const QString& tabela, const QString& coluna) const;

  TConexaoBanco* m_conexao;
  TEstadoEntMat& m_estado;
  TValoresCabEntMat& m_v;
  TContextoCab m_ctx;
};

// The CFOP pair of "9999/9999": the first and the second CFOP (blank as four spaces).
QString FPrimeiroCFOP(const QString& par);
QString FSegundoCFOP(const QString& par);

// The characters a series may be typed with: letters, digits and spaces.
bool FValidaCaracterSerie(QChar c);

// The hint of the out-of-invoice charges: CT-e documents only.
QString FDicaEncForaNf(const QString& modelo);

// Only these users may delete an entry whose payables are liquidated.
bool FUsuarioExcluiPagarLiquidado(const QString& usuario);

// Changes the access key of a saved entry: the audit row (when PARACAD.USARLOG
// is "S", keyed by the key as it was) and the update, by the entry's full key,
// commit together. An entry that is not found refuses (EErro) and nothing is written.
void PGravaChaveAcesso(TConexaoBanco* conexao, const TChaveCabEntMat& chave, const QString& chaveNova,
                       const QString& chaveAnterior);

// The stored entry of the NUMORD takes the supplier typed when its own
// differs. It runs in the caller's transaction (or its own); failures pass
// to the caller. True when the supplier was changed.
bool PConfereFornec(TConexaoBanco* conexao, const QString& filial, const QString& numOrd, const QString& fornecedor);

// One step of "&Próximo" or "A&nterior" over the saved entries, given the
// branch of each row: the row reached, and whether it wrapped (with a beep).
struct TPassoNotas {
  int linha = -1;
  bool bipe = false;
};
TPassoNotas FPassoNotas(const QStringList& filiaisDasLinhas, int atual, bool proxima, const QString& filial);

} // namespace entmat
