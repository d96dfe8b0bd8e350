#pragma once
// The settings of the general parameters window as values, apart from its
// widgets: read from PARACAD, PARATLM, PARAFAT, PARACTB, PARANF, PARADIV, the
// tax partner of the branch and the users' customer-list permission; checked
// before anything is written; and saved in one transaction on one connection
// (the product locations cleared, every table, the field controls and every
// audit row), rolled back whole on any error. The stock-by-location objects
// are installed before that transaction, in transactions of their own (a
// repeat changes nothing).
#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class TConexaoBanco;

struct TParametrosGerais {
  // Columns of the single-row tables as read (only those the table has).
  QMap<QString, QVariant> paracad, paratlm, parafat;
  QString contasPorFilial;      // PARACTB.CONTASPORFILIAL "S"/"N"
  QString consideraDescontoIpi; // PARANF.CONSIDERADESCONTOIPI "S"/"N"
  // PARADIV keys.
  int emiteNfVeiculo = 0;
  QString gruposVeiculo;
  int utilizaComplemento = 0;
  int diasComplemento = 30;
  int permiteAlterarItemABaixar = 0;
  QString mostraProfissional = QStringLiteral("N");
  double valorPtBonus = 0;
  int tipoComissao = 0;
  int utilizaConversorTintas = 0;
  // The tax partner of the branch: list position and sale operation.
  int parceiro = 0;
  QString codOperParceiro;
  // The users ordered by name and whether each may list customers.
  QList<QPair<QString, bool>> permissaoListaClientes;
  // Release passwords as typed (never loaded: empty keeps the stored one).
  QString senhaLib, confirmaSenhaLib, senhaLibEcf, confirmaSenhaLibEcf;
  // The product/grade junction and its activation date (null: none).
  bool juncao = false;
  QDate dataJuncao;
  // "Usar múltiplas localizações por produto": offered (module and column),
  // checked, and still enabled (turned on in this session).
  bool multiplasOferecida = false;
  bool multiplas = false;
  bool multiplasHabilitada = false;
  // Branch-local access: whether the option was enabled, its state and branch.
  bool acessoFilialLocalHabilitado = true;
  bool acessoFilialLocal = false;
  QString filialLocal;
  // Whether "Controlar estoque por local" was enabled in the window.
  bool estoqueLocalHabilitado = true;
};

// Where a refused check sends the user.
struct TRecusaParametros {
  QString mensagem;
  QString aba;   // the tab's caption
  QString campo; // the object name of the control to focus
  bool limparSenhas = false;
};

struct TContextoParametrosGerais {
  QString filial;  // the logged branch
  QString usuario; // the logged user
  QString modulo;  // the session's module code
  // The "Controle de Campos" tab's writes (they join the transaction).
  std::function<void()> gravarControleCampos;
  // The question before unlinking products from their locations; No by default.
  std::function<bool(const QString& pergunta)> pergunta;
  // Warnings that do not stop the save.
  std::function<void(const QString& aviso)> aviso;
  // Replaces the installation of the stock-by-location objects (tests).
  std::function<void(TConexaoBanco*)> instalarEstoqueLocal;
};

class TParametrosGeraisGravacao {
public:
  explicit TParametrosGeraisGravacao(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // The columns of each single-row table the window edits, by table name.
  static const QStringList& colunas(const QString& tabela);

  TParametrosGerais FCarregar(const TContextoParametrosGerais& contexto) const;
  // The first check that refuses the save, in the window's order; none when it may go on.
  std::optional<TRecusaParametros> FVerificar(const TParametrosGerais& novo) const;
  // One release password's check against the stored one (ecf: the fiscal
  // printer's), which never leaves this class: soVazia checks only that a
  // password is typed or stored; otherwise a typed password that is not the
  // stored one must equal its confirmation.
  std::optional<TRecusaParametros> FVerificarSenha(bool ecf, const QString& digitada, const QString& confirmacao,
                                                   bool soVazia) const;
  // The sale orders ('55', not cancelled as 'X', not of DAV type 'O') dated
  // within the PARADIV DIASCONSULTACOMPLEMENTOLOTESERIE days (30 when 0) up to
  // `hoje` that hold an item of an active batch-controlled product with no
  // batch write-off for its branch, order, product and type. A failure raises
  // "Houve um erro ao verificar se existem itens com informação de
  // complemento de lote pendente.\r" + the cause.
  int FComplementosLotePendentes(const QDate& hoje) const;
  // Installs the objects when stock by location is turned on for the first
  // time (a failure unchecks it in `novo` and warns), then writes everything
  // in one transaction. `antes` is the state loaded (or last saved). Raises
  // on any error, with nothing written.
  void PGravar(TParametrosGerais& novo, const TParametrosGerais& antes, const TContextoParametrosGerais& contexto) const;
  // The product and grade junction just granted: the branch's fiscal
  // detail of grades (PARAMSPED.SPEDDETALHAMENTODEGRADE) is turned on at
  // once. A database without the column is left as it is.
  void PLigarDetalhamentoGrade(const QString& filial) const;

private:
  bool FTemColuna(const QString& tabela, const QString& coluna) const;
  QMap<QString, QVariant> FLerLinha(const QString& tabela) const;
  void PGravarLinha(const QString& tabela, const QMap<QString, QVariant>& valores) const;
  TConexaoBanco* m_conexao;
};

