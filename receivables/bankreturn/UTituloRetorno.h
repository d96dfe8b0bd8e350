#pragma once
// The state of one title read from a bank's return (file record or service
// answer), which every reader fills and every occurrence handler of the run
// reads; and the in-memory tables the run's report is printed from.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct TTituloRetorno {
  // Of the run: set once per file (header and account check), kept across titles.
  QString CodBancoArquivo;      // 4 digits
  QString NomeBancoArquivo;
  QString AgenciaArquivo;
  QString ContaConvenio;
  QString DataArquivo;
  // The older fixed-width readers: the file's date of their header, which the
  // run's tariffs and its single bank movement carry instead of the title's
  // DtMovimento (empty for the other readers).
  QString DataLiquidacao;
  // Set by those readers, whose settlements keep DtMovimento on the title's
  // own postings (receivable and bank movement) when the branch settles by
  // the credit date, which then dates only the run's single bank movement,
  // and split the cash book by the acréscimo worked out from the receivable
  // (paid + discount - open balance) rather than the interest of the file.
  bool LiquidacaoCnab400 = false;
  QString EmpresaConta;         // CONTAS.CODEMPRESA of the account; "ZZ": shared by all branches
  QString NumeroConta;
  QString AgenciaConta;
  QString EmpresaContaTarifa, NumeroContaTarifa, AgenciaContaTarifa;

  // Of the title.
  QString CodOcorrencia;
  QString Motivos;
  QString NossoNumero;
  QString SeuNumero;
  QString UsoEmpresa;           // kept by the reset
  QString CpfCnpjPagador;
  QString DtVencimento;         // dd/mm/yyyy
  QString DtOcorrencia;
  QString DtMovimento;          // kept by the reset (every reader sets it)
  QString DtCredito;            // kept by the reset
  double VlrTarifa = 0;
  double VlrJuros = 0;
  double VlrDesconto = 0;
  double VlrAbatimento = 0;
  double VlrIOF = 0;
  double VlrPago = 0;
  double VlrLiquido = 0;
  double VlrTitulo = 0;
  // The matched receivable (kept by the reset; the readers set or clear them).
  QString EmpresaDoc;
  QString CodDoctoDoc, ClienteDoc, TipoDoctoDoc;
  bool PagoEmCartorio = false;  // cleared by each reader before the handlers

  // Empties the title's own fields; the run's fields, the company-use field,
  // the matched keys and the movement and credit dates keep their values.
  void PLimpaTitulo();
};

// The same state as the newer readers name it.
using TDadosRetorno = TTituloRetorno;

// A title listed by the report: settled, not processed, or an event by type
// (GravaOcorrencias: TipoOcorre "7" tariff, "8" tariff debit not written,
// "9" no cash movement).
struct TLinhaOcorrenciaRetorno {
  QString CodEmpresa, Documento, NossoNumero, Nome, Dt_Vencimento, Dt_Ocorrencia;
  double ValorPago = 0, ValorLiquido = 0, Desconto = 0, Acrescimos = 0;
  QString Motivo;
  QString TipoOcorre;
};

// Rejected entries and e-mail titles not settled.
struct TLinhaRejeicaoRetorno {
  QString CodEmpresa, CodCliente, TipoDocto, Documento, NossoNumero, Motivo;
};

// Titles sent to a notary or protested.
struct TLinhaCartorioRetorno {
  QString CodEmpresa, Documento, NossoNumero, Motivo;
};

// Written-off titles: Tipo 1 written off and taken out of collection, 0 not found.
struct TLinhaTransferidoRetorno {
  QString CodEmpresa, Documento, NossoNumero, Nome;
  int Tipo = 0;
  QString Motivo;
};

// A transfer with debit, carried out or not.
struct TLinhaTransferenciaRetorno {
  QString CodEmpresa, Documento, NossoNumero, Cliente, Dt_Vencimento, Dt_Ocorrencia;
  double ValorDoTitulo = 0, Acrescimos = 0, ValorDebitado = 0;
};

// Documents whose cost-centre split does not match what was paid.
struct TLinhaSemRateioRetorno {
  QString Cliente, Documento, TipoDocto, Dt_Vencimento;
  double Valor = 0;
  QString CodEmpresa;
};

// One tariff of the run, posted when the run ends.
struct TLinhaTarifaRetorno {
  QString CodBanco, CodRetBan, CodMotivo, CodTipoLan, ContaCX, CodEmpresa, CodDocto, TipoDocto, CodCliente, Data;
  double Valor = 0;
  QString Historico;
  bool TipoLanPadrao = false;
  // A receivable's tariff whose collection expense is to be recorded; when
  // the run ends, whether it was (not recorded before, by an earlier run or
  // an earlier line of the file).
  bool GravaDespesa = false;
};

struct TTabelasRetorno {
  QList<TLinhaOcorrenciaRetorno> Liquidados;
  QList<TLinhaOcorrenciaRetorno> NaoProcessados;
  QList<TLinhaOcorrenciaRetorno> GravaOcorrencias;
  QList<TLinhaRejeicaoRetorno> Rejeitados;
  QList<TLinhaRejeicaoRetorno> RetEmail;
  QList<TLinhaCartorioRetorno> Cartorios;
  QList<TLinhaCartorioRetorno> Protestos;
  QList<TLinhaTransferenciaRetorno> kbmTransfProc, kbmTransfNaoProc;
  QList<TLinhaTransferidoRetorno> kbmTransferidos;
  QList<TLinhaSemRateioRetorno> kbmSemRateio;
  QStringList kbmNossoNumDupl;
  QList<TLinhaTarifaRetorno> KbTarifa;

  void limpa() { *this = TTabelasRetorno(); }

  // How many rows each table holds. A title's postings only add rows to the
  // tables, so cutting every table back to a mark taken before them undoes
  // what they listed (a copy of the tables would cost a copy of every row
  // listed so far, at each title).
  struct TMarca {
    std::vector<qsizetype> tamanhos;
  };
  TMarca marca()
  {
    TMarca m;
    cadaTabela([&](auto& t) { m.tamanhos.push_back(t.size()); });
    return m;
  }
  void voltaA(const TMarca& m)
  {
    size_t i = 0;
    cadaTabela([&](auto& t) {
      const qsizetype n = m.tamanhos.at(i++);
      if (t.size() > n) t.resize(n);
    });
  }

private:
  template <class F> void cadaTabela(F&& f)
  {
    f(Liquidados), f(NaoProcessados), f(GravaOcorrencias), f(Rejeitados), f(RetEmail), f(Cartorios), f(Protestos);
    f(kbmTransfProc), f(kbmTransfNaoProc), f(kbmTransferidos), f(kbmSemRateio), f(kbmNossoNumDupl), f(KbTarifa);
  }
};

// Whether an amount or date field of a return record can be read: blank, or
// digits only ('0' to '9', blanks around them aside) and no more than the
// widest amount field of the layouts holds (15). Signs, letters, exponents,
// decimal points and blanks between the digits are not.
bool FCampoNumericoRetorno(const QString& texto);

// The amount of a return field: digits with two implied decimals; blank or
// a field FCampoNumericoRetorno refuses gives 0.
double FValorRetorno(const QString& texto);

// An amount of a bank service's answer, written with its decimals: digits
// with at most one decimal separator ("." or ","), blanks around them aside,
// and no more digits than a return field holds (15, two of them decimals,
// further decimals rounded); blank is 0. A sign, an exponent, a grouping,
// "nan" or "inf" have no value (nullopt).
std::optional<double> FValorServicoRetorno(const QString& texto);
// The refusal of a service's answer whose amount field `campo` of the title
// `nossoNumero` holds `texto`, which FValorServicoRetorno does not take.
QString FMsgValorServicoRecusado(const QString& nossoNumero, const QString& campo, const QString& texto);

// A date of a return ("dd/mm/yyyy", or "dd/mm/yy" with its century taken
// within 50 years of today, as the session's short dates); invalid otherwise.
QDate FDataRetorno(const QString& texto);

// "5" + the number without its last character + "-" + that character (the
// form in which a document number goes to the bank).
QString FDocumentoBanco(const QString& seuNumero);
