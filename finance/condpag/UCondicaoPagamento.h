#pragma once
// The payment term of one document with its instalments. It is the request
// handed to the payables generator (TCondicaoPagamentoDAO): branch, supplier,
// operation, term code, base number, total, dates, accounts, user and module,
// plus the instalments typed by the user when there is no term code. The
// purchase and sale models also keep one as the way a document is paid.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

// One instalment: its document type (empty: the request's), its number
// (empty: the generator numbers it), due date, value and its share of the
// request's discount; NumParcela is its order in the document when the
// source keeps one (0 otherwise).
class TParcelas {
public:
  TParcelas() = default;
  TParcelas(const QString& tipoDocto, const QString& codDocto, const QDate& dtVencimento, double valor,
            double desconto)
    : TipoDocto(tipoDocto), CodDocto(codDocto), Dt_Vencimento(dtVencimento), Valor(valor), Desconto(desconto) {}

  QString TipoDocto;
  QString CodDocto;
  QDate Dt_Vencimento;
  double Valor = 0;
  double Desconto = 0;
  int NumParcela = 0;
};

// The instalments of one request, in order; the list owns them.
class TColParcelas {
public:
  int Count() const { return int(m_itens.size()); }
  TParcelas* GetItem(int indice) const { return m_itens.at(size_t(indice)).get(); }
  TParcelas* Add(std::unique_ptr<TParcelas> parcela)
  {
    m_itens.push_back(std::move(parcela));
    return m_itens.back().get();
  }
  void Clear() { m_itens.clear(); }

private:
  std::vector<std::unique_ptr<TParcelas>> m_itens;
};

class TCondicaoPagamento {
public:
  TCondicaoPagamento() = default;
  TCondicaoPagamento(const TCondicaoPagamento&) = delete;
  TCondicaoPagamento& operator=(const TCondicaoPagamento&) = delete;

  // True when instalments were given, or when there is no term code (blanks
  // only): nothing is then computed from a term.
  bool TemParcelasDefinidas() const;

  double GetValorTotal() const { return FValorTotal; }
  void SetValorTotal(double v) { FValorTotal = v; }
  double GetValorDesc() const { return FValorDesc; }
  void SetValorDesc(double v) { FValorDesc = v; }
  const QString& GetCodEmpresa() const { return FCodEmpresa; }
  void SetCodEmpresa(const QString& v) { FCodEmpresa = v; }
  const QString& GetNumOrd() const { return FNumOrd; }
  void SetNumOrd(const QString& v) { FNumOrd = v; }
  const QString& GetCodOper() const { return FCodOper; }
  void SetCodOper(const QString& v) { FCodOper = v; }
  const QString& GetCodFornec() const { return FCodFornec; }
  void SetCodFornec(const QString& v) { FCodFornec = v; }
  const QString& GetCodPrazo() const { return FCodPrazo; }
  void SetCodPrazo(const QString& v) { FCodPrazo = v; }
  const QString& GetTipoDocto() const { return FTipoDocto; }
  void SetTipoDocto(const QString& v) { FTipoDocto = v; }
  const QString& GetContaCxa() const { return FContaCxa; }
  void SetContaCxa(const QString& v) { FContaCxa = v; }
  const QString& GetCodDocto() const { return FCodDocto; }
  void SetCodDocto(const QString& v) { FCodDocto = v; }
  const QDate& GetDt_Emissao() const { return FDt_Emissao; }
  void SetDt_Emissao(const QDate& v) { FDt_Emissao = v; }
  const QString& GetHistorico() const { return FHistorico; }
  void SetHistorico(const QString& v) { FHistorico = v; }
  const QString& GetCodMoeda() const { return FCodMoeda; }
  void SetCodMoeda(const QString& v) { FCodMoeda = v; }
  const QString& GetUsuario() const { return FUsuario; }
  void SetUsuario(const QString& v) { FUsuario = v; }
  const QString& GetSistema() const { return FSistema; }
  void SetSistema(const QString& v) { FSistema = v; }
  const QDateTime& GetDataHora() const { return FDataHora; }
  void SetDataHora(const QDateTime& v) { FDataHora = v; }
  const QString& GetCentroCusto() const { return FCentroCusto; }
  void SetCentroCusto(const QString& v) { FCentroCusto = v; }
  // An invalid date (or one not after 30/12/1899) means no entry date.
  const QDate& GetDt_Entrada() const { return FDt_Entrada; }
  void SetDt_Entrada(const QDate& v) { FDt_Entrada = v; }
  int GetQtdeParcelas() const { return FQtdeParcelas; }
  void SetQtdeParcelas(int v) { FQtdeParcelas = v; }

  TColParcelas& Parcelas() { return FParcelas; }
  const TColParcelas& Parcelas() const { return FParcelas; }

  // Project number of every generated payable.
  int CodProj = 0;
  // The term code came from the sale's own records (kept with a zero total).
  bool PrazoInformado = false;

private:
  double FValorTotal = 0;
  double FValorDesc = 0;
  QString FCodEmpresa;
  QString FNumOrd;
  QString FCodOper;
  QString FCodFornec;
  QString FCodPrazo;
  QString FTipoDocto;
  QString FContaCxa;
  QString FCodDocto;
  TColParcelas FParcelas;
  QDate FDt_Emissao;
  QString FHistorico;
  QString FCodMoeda = QStringLiteral("01");
  QString FUsuario;
  QString FSistema;
  QDateTime FDataHora;
  QString FCentroCusto;
  QDate FDt_Entrada;
  int FQtdeParcelas = 0;
};
