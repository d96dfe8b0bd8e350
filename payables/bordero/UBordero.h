#pragma once
// Borderôs: numbered lists of open payables of one portfolio that the
// treasury pays on one day. The grouping of the candidates into provisional
// borderôs, the issue (and reissue) that takes the branch's number and marks
// the documents, the cheques of issued borderôs and the cancellation.
//
// Each write is ONE transaction on the given connection: the issue of one
// borderô (the branch counter, every document mark and BORDERO row), one
// cheque (its bank debit and its CHEMITI row), one cancellation (documents
// released, BORDERO rows, the unprinted cheque and its unreconciled debit).
// The branch row is locked before the number is taken and the account row
// before a cheque number is checked, so that two workstations never share a
// borderô number, a payable or a cheque. A refusal or failure leaves the
// database as it was.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;

// A refusal of a borderô operation, with the message for the user.
class EBordero : public EErro {
public:
  using EErro::EErro;
};
// A borderô operation that failed in the database (rolled back), as opposed
// to a refusal.
class EBorderoFalha : public EBordero {
public:
  using EBordero::EBordero;
};

namespace bordero {
inline const QString kSemDados = QStringLiteral("Não Há Dados!");
inline const QString kValorInvalido = QStringLiteral("Valor Inválido!");
inline const QString kSemFilial = QStringLiteral("Não achou a filial !,");
inline const QString kNaoEmitido = QStringLiteral("Este Borderô não foi emitido!");

// "BO" + ten digits from the run of digits at the end of the text (5, BO5 and
// AP0000000005 give BO0000000005). Empty text, no final digits or more than
// ten of them give an empty result and the message in `erro`.
QString FNormalizaNumero(const QString& texto, QString* erro = nullptr,
                         const QString& maximo = QStringLiteral("O Borderô tem que ter no máximo 10 números"));
// Digits 3 to 12 of a number as a 64-bit integer (0 when empty).
qint64 FSequencia(const QString& numero);
QString FFormataNumero(qint64 sequencia);
} // namespace bordero

// One open payable found by the search, with its amount already converted to
// the local currency at its due date (Montante = value - paid + interest).
struct TCandidatoBordero {
  QString CodEmpresa, CodFornec, NomeFornec, TipoDocto, CodDocto, CodMoeda, Situacao, NumeroAp, CodBcoPgto, CodCart;
  double ValorDocto = 0, ValorDesc = 0, ValorPago = 0, JurosMulta = 0;
  double Montante = 0;
  QDate DtEmissao, DtVencimento;
};

// One document of a borderô as the grids show it.
struct TDocumentoBordero {
  bool Marcado = true;
  QString CodEmpresa, CodFornec, NomeFornec, TipoDocto, CodDocto;
  double Valor = 0, Desconto = 0, Juros = 0, Liquido = 0;
  QString NumBord, CodBanco;
};

// One provisional borderô of the list.
struct TGrupoBordero {
  QString NumBord, CodCart, Descricao, CodBanco;
  double Total = 0;
};

struct TAgrupamentoBordero {
  QList<TGrupoBordero> grupos;
  QList<TDocumentoBordero> documentos;
  double totalGeral = 0;
};

// What "&Emitir" writes for one borderô.
struct TEmissaoBordero {
  QString CodEmpresa;            // the logged branch
  QString NumBord;               // provisional number (issue) or the number (reissue)
  bool Reemissao = false;
  QDate DtPagto;
  QString Nominal, Observacao;
  QList<TDocumentoBordero> Documentos; // marked and unmarked, in grid order
};

// One proposed cheque of the cheques window.
struct TChequeBordero {
  bool Marcado = true;
  QString NumBord;
  qint64 NumCheque = 0;
  QString CodBanco, CodAgen, Conta;
  double Valor = 0;
  QString Nominal;
  QDate DataMov;
};

class TBorderoBO {
public:
  explicit TBorderoBO(TConexaoBanco* conexao);

  // The open payables of the branch due in the range, with a portfolio and
  // not yet in a borderô, in portfolio and supplier-name order.
  QList<TCandidatoBordero> FCandidatos(const QString& codEmpresa, const QDate& inicio, const QDate& fim);
  // The documents of an issued borderô (reissue), amounts as reissue reads them.
  // For the cancellation: only those marked by a borderô or authorisation
  // (EMITIUAP "S" or "T"), with or without their supplier.
  QList<TCandidatoBordero> FDocumentosEmitidos(const QString& codEmpresa, const QString& numBord,
                                               bool cancelamento = false);

  // Groups candidates into provisional borderôs: one per portfolio run, one
  // per supplier for the nominal portfolio; numbers follow the counter.
  static TAgrupamentoBordero FAgrupa(const QList<TCandidatoBordero>& linhas, const QString& contador,
                                     const QString& cartNominal,
                                     const std::function<QString(const QString&)>& descricaoCarteira = {});

  // The documents of an issued borderô (FDocumentosEmitidos) as the reissue
  // lists them, every one under the typed number; no list rows.
  static TAgrupamentoBordero FDocumentosReemissao(const QList<TCandidatoBordero>& linhas, const QString& numBord);

  // The branch counter (FILIAIS.NUMEROAP).
  QString FContador(const QString& codEmpresa);

  // Issues or reissues one borderô; returns its number. Issuing with nothing
  // marked still takes a number and releases every document.
  QString FEmitir(const TEmissaoBordero& emissao);
  // Takes the branch's next number for a provisional one without issuing
  // anything (the print destination was cancelled): the number stays spent.
  QString FTomaNumero(const QString& codEmpresa, const QString& provisorio);

  // Cheques proposed for a range of issued borderôs: the first carries
  // chequeInicial + 1, each number of the range consumes one.
  QList<TChequeBordero> FProporCheques(const QString& codEmpresa, const QString& numIni, const QString& numFim,
                                       qint64 chequeInicial, const QString& codBanco, const QString& codAgen,
                                       const QString& conta, const QDate& dataMov);
  // Writes one cheque: bank debit and CHEMITI row, or refuses.
  void FEmitirCheque(const QString& codEmpresa, const TChequeBordero& cheque);

  // Cancels an issued borderô of the branch.
  void FCancelar(const QString& codEmpresa, const QString& numBord);

  // Number of attempts of the last operation (conflicts are retried).
  int tentativas() const { return m_tentativas; }

private:
  void emTransacao(const std::function<void()>& f);
  QString tomaNumero(const QString& empresa, const QString& provisorio);
  TConexaoBanco* m_conexao;
  int m_tentativas = 0;
};

// The printed borderô as text: the page header and the body lines (columns
// counted from 0), two decimals with thousand separators right-aligned in
// ten positions.
struct TImpressaoBordero {
  QString Titulo1, Titulo2, Esquerda2, Esquerda3;
  QString Colunas = QStringLiteral(
    "Fornecedor,000;Documento,042;Tipo,56;Dt.Emissao,62;Valor,76;Desconto,86;Juros/Multa,96;Liquido,110");
  int Largura = 120;
  QStringList Linhas; // "\f" marks the page break
};

struct TDadosImpressaoBordero {
  QString NumBord, DataPagto, VencIni, VencFim, Nominal, Observacao, NomeEmpresa, TituloPrograma;
  QString DescricaoCarteira; // empty: the portfolio is not registered
  bool Reemissao = false;
  // Marked and unmarked rows in grid order; DtEmissao per document.
  QList<TDocumentoBordero> Documentos;
  QList<QDate> Emissoes;
};

namespace bordero {
TImpressaoBordero FMontaImpressao(const TDadosImpressaoBordero& dados);
}

// The report of issued borderôs (and payment authorisations, which share
// DOCUPAG.NUMEROAP): one 150-column line per numbered payable of the branch
// and due-date ranges, ordered by number, supplier name and due date.
// `parar`, asked before each row, interrupts the report with its line.
struct TRelatorioBorderosEmitidos {
  QString Titulo1;
  QString Colunas = QStringLiteral(
    "Emp.   Nº Bordero               Fornecedor               Documento        Tipo     Valor      Data Vencimento,00");
  int Largura = 150;
  QStringList Linhas;
  bool Interrompido = false;
};
namespace bordero {
// The report's statement: parameters PDATAINI, PDATAFIM (dates), PE1, PE2 (branches).
QString FSqlBorderosEmitidos();
}
TRelatorioBorderosEmitidos FRelatorioBorderosEmitidos(TConexaoBanco* conexao, const QString& empresa1,
                                                      const QString& empresa2, const QDate& inicio, const QDate& fim,
                                                      const std::function<bool()>& parar = {});
