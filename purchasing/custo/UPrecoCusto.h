#pragma once
// The cost calculator of purchased products. Each company writes its cost
// formula in PARAFAT.FORMULAPC over the MF_ variables (unit price, discounts,
// taxes, freight, the item's share of the invoice, the freight and ICMS-ST of
// a linked freight document); the calculator fills them from an entered
// invoice (NFENTRC, NFENTRI with NFENTRIICMSST, PRODUTO) or from its purchase
// order, evaluates the formula and gives the cost.
//
// It also carries the freight documents (CT-e) entered in NFENTRCMAT: their
// value and ICMS-ST are spread over the NF-e whose access keys they list in
// CHAVENFEVINCULADACTE_NFENTRCMAT, and the runs that rewrite the cost of the
// products of those NF-e (COMPPROD and the entry movement in MVGERAL) when a
// CT-e entry is saved or deleted.
//
// Everything a run reads and writes goes through `Database` (the classic
// windows' connection), inside the caller's transaction there: the cost
// writes and the applied marks of the links commit or roll back together.
// A run started outside a transaction opens one of its own. A run that meets
// a concurrent workstation's change (refused once that one committed) runs
// again over what it committed; a failed write raises, so the caller rolls
// the whole run back.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TConexaoBanco;
class TConsulta;
class TExpression;
class TParameterList;

class TPrecoCusto {
public:
  // Opens PARAFAT on `conexao` and reads the formula once.
  TPrecoCusto(TConexaoBanco* conexao, TConexaoBanco* database, const QString& codEmpresa);
  ~TPrecoCusto();
  TPrecoCusto(const TPrecoCusto&) = delete;
  TPrecoCusto& operator=(const TPrecoCusto&) = delete;

  const QString& Formula() const { return m_formula; }
  bool UsaVariaveisCTe() const { return m_usaVariaveisCTe; }
  const QString& CodEmpresa() const { return m_codEmpresa; }
  // Access keys of NF-e not entered yet, one per line; while not empty the
  // CT-e variables are left out of the cost.
  const QString& ChavesPendentes() const { return m_chavesPendentes; }
  void setChavesPendentes(const QString& chaves) { m_chavesPendentes = chaves; }

  // Whether the formula names the text (exact, case-sensitive).
  bool FFormulaUsaVariavel(const QString& nome) const;

  // ---- The formula -------------------------------------------------------
  // The cost of one item: the header positioned on its NFENTRC row, the item
  // on its NFENTRI row (left-joined with NFENTRIICMSST), the product on its
  // PRODUTO row. Not rounded. An empty formula gives 0 and fills nothing.
  double FCalculaPrecoCusto(TConsulta& cabecalho, TConsulta& item, TConsulta& produto);
  void PAtualizaVariaveis(TConsulta& cabecalho, TConsulta& item, TConsulta& produto);
  void PAtualizaVariaveisCustoNF(TConsulta& cabecalho, TConsulta& item);
  void PAtualizaVariaveisCustoOC(TConsulta& cabecalho, TConsulta& item, TConsulta& produto);
  // The resolver of the formula's identifiers (any case): a literal with the
  // variable's value, or null for an unknown name.
  std::unique_ptr<TExpression> FResolveVariavel(const QString& nome, std::unique_ptr<TParameterList>& parametros) const;
  double FCalculaPrecoCustoFixo();

  // The current value of a variable (any case): double, QString or int; an
  // invalid QVariant for an unknown name.
  QVariant Variavel(const QString& nome) const;
  static const QStringList& NomesVariaveis();

  // ---- Purchase order ----------------------------------------------------
  bool FAbreCabecalhoOC(const QString& codEmpresa, const QString& numeroOC);
  bool FAbreItensOC(const QString& numeroOC, const QString& codEmpresa, const QString& codProd);
  int FConferenciaOC();

  // ---- The freight document (CT-e) ---------------------------------------
  struct TDadosCTe {
    QString codEmpresa, numero, codFornec;
    double aliqIcmsSt = 0, icmsSt = 0, icmsStForaNF = 0;
  };
  void PCalculaValoresCTe(TConsulta& cabecalho);
  std::optional<TDadosCTe> PBuscaDadosCTe(const QString& chave);
  double FTotalCTe(const QString& codEmpresa, const QString& numero, const QString& codFornec);
  QStringList FChavesVinculadasCTe(const QString& numeroCTe, const QString& codFornec);
  // -1 when the NF-e of the key is not entered.
  double FBaseNFePorChave(const QString& chave);
  static double FBaseRateioNF(TConsulta& cabecalho);
  int FTomadorServicoCTe(const QString& chave, const QString& numeroCTe);
  QString FCTeDaChave(const QString& chave);
  QString FDescricaoNFeVinculada(const QString& chave, const QString& numeroCTe);
  bool FConfirmaUsoCTe(const QString& numeroCTe, const QStringList& chaves);
  void PConfirmaVinculoCTe(TConsulta& cabecalho, const QString& numeroCTe);
  void PCancelaVinculoCTe(TConsulta& cabecalho);

  // ---- The recomputation runs ---------------------------------------------
  void PAplicaCTeNasNFe(const QStringList& chaves, const QString& numeroCTe);
  bool FRecalculaExclusaoCTe(const QString& numeroCTe, const QString& codFornec);
  void PRecalculaSemCTe(const QString& chave);
  void PGravaPrecoCusto(TConsulta& cabecalho, TConsulta& item, TConsulta& produto, double custo);
  bool FOperacaoAtualizaCusto(const QString& codOper);
  std::unique_ptr<TConsulta> FAbreNFePorChave(const QString& chave);
  std::unique_ptr<TConsulta> FAbreItensNFe(const QString& codEmpresa, const QString& numeroNF, const QString& codFornec);
  std::unique_ptr<TConsulta> FAbreProduto(const QString& codProd);

private:
  enum class TModoRecalculo { Aplicacao, Exclusao, SemCTe };
  // The invoice's way of the fill, without the failure's prefix.
  void preencheVariaveisNF(TConsulta& cabecalho, TConsulta& item);
  // The apportionment base of the entered NF-e of the key; none when it is not entered.
  std::optional<double> baseNFeLancada(const QString& chave);
  // Recomputes the items of the NF-e; false when it was not found or its
  // operation does not update costs.
  bool recalculaNFe(TConsulta& cabecalho, TModoRecalculo modo, const QString& chave);
  // Runs a recomputation inside the connection's transaction (one of its
  // own when none is open), again after a conflict with a concurrent
  // workstation.
  void executaNaTransacao(const std::function<void()>& corpo);

  double num(const char* nome) const;
  QString txt(const char* nome) const;
  void defineNum(const char* nome, double valor);
  void defineTxt(const char* nome, const QString& valor);
  int indice(const QString& nome) const;
  QString parafat(const char* coluna) const;
  int decimaisPrecoCusto();

  struct TComandosGravacao;

  TConexaoBanco* m_conexao;
  TConexaoBanco* m_database;
  QString m_codEmpresa;
  std::unique_ptr<TConsulta> m_parafat;
  std::unique_ptr<TConsulta> m_cabecalhoOC;
  std::unique_ptr<TConsulta> m_itensOC;
  QString m_formula;
  bool m_usaVariaveisCTe = false;
  QString m_chavesPendentes;
  std::vector<QVariant> m_valores;
  int m_conferenciaQuantidade = -1;
  std::unique_ptr<TComandosGravacao> m_gravacao; // set up by the first cost write
};
