#pragma once
// The settings of the entry window ("Con&figurar"): the options of the page
// "Gerais" (PARAMAT and PARAFAT.TIPODOCPAGARFRETE) and the CT-e import
// settings (PARACTE, CONFCTEIMPORTACAO, CONFCTEIMPORTACAOXSD): the layout
// versions, the folder of each one's schema files and the files in their
// loading order.
//
// The CT-e settings are one set for the database: every row is listed,
// numbered by the tables' generators, checked for a duplicate version and
// updated or deleted by its code alone, whichever branch stored it; the CT-e
// import finds a version's row the same way. A version is kept as "N.NN"
// ("3" and "3.0" are stored as "3.00").
//
// Storing checks everything first and then writes both pages in one
// transaction: a refusal writes nothing. Two workstations storing at once are
// serialised on the PARACTE row; the second one that brings a version the
// first stored is refused with "Versão de layout duplicada.".
#include <QString>
#include <optional>
#include <vector>

class TConexaoBanco;

namespace entmat {

struct TOpcoesGeraisEntMat {
  bool obrigatorioOC = false;      // OBRIGATORIOOCENTMAT "S" / "N"
  bool importarOCCompleta = false; // IMPORTAROCMAT "C"; "P" otherwise
  bool gerarDocPrev = false;       // GERARDOCPREV "S" / "N"
  int matNaoCadOC = 0;             // MATNAOCADOC: 1 warn, 2 refuse, 0 no choice
  double percTolPrecoOC = 0;       // PERCTOLPRECOOCMAT
  double percTolQtdeOC = 0;        // PERCTOLQTDEOCMAT
  QString tipoDocPadrao;           // TIPODOCPADRAO
  QString tipoDocFrete;            // PARAFAT.TIPODOCPAGARFRETE
};

// A schema file of a version; a code below 1 is a row not stored yet.
struct TXsdCTe {
  int codigo = 0;
  QString ordem; // digits
  QString nomeXsd;
};

// A layout version; a code below 1 is a row not stored yet.
struct TVersaoCTe {
  int codigo = 0;
  QString codEmpresa;
  QString versaoLayout;
  QString diretorioXsd;
  std::vector<TXsdCTe> xsds;
};

struct TConfiguracaoCTe {
  std::vector<TVersaoCTe> versoes;
  // Stored rows deleted in the grids, removed when the settings are stored.
  std::vector<int> versoesExcluidas;
  std::vector<int> xsdsExcluidos;
};

// The column a refusal points at.
enum class TColunaConfCTe { Nenhuma, Versao, Diretorio, Ordem, Arquivo };

// A check's refusal: its message (none for the silent refusal of an empty
// row), shown as information rather than a warning when `informacao`, the
// offending row and column, and whether that cell was emptied.
struct TRecusaConfCTe {
  QString mensagem;
  bool informacao = false;
  int versao = -1;
  int xsd = -1;
  TColunaConfCTe coluna = TColunaConfCTe::Nenhuma;
  bool celulaLimpa = false;
};
using TChecagemConfCTe = std::optional<TRecusaConfCTe>;

// "N.NN": "3" and "3.0" give "3.00"; a text that is not digits with at most
// one point is returned trimmed, unchanged.
QString FNormalizaVersao(const QString& versao);

// The row checks. Those that empty a cell empty it in `c`.
TChecagemConfCTe FValidaLinhaVersao(TConfiguracaoCTe& c, int versao);
TChecagemConfCTe FValidaLinhaXsd(const TConfiguracaoCTe& c, int versao, int xsd);
TChecagemConfCTe FValidaXsdDuplicado(TConfiguracaoCTe& c, int versao, int xsd);
// Another row with the same version (as stored): the row's version is emptied.
TChecagemConfCTe FVerificaVersaoDuplicada(TConfiguracaoCTe& c, int versao);
// The checks before storing, in this order.
TChecagemConfCTe FValidaConfCTeImportacao(TConfiguracaoCTe& c);
TChecagemConfCTe FValidaVersoesLayout(const TConfiguracaoCTe& c);

class TConfigEntMatBO {
public:
  explicit TConfigEntMatBO(TConexaoBanco* conexao = nullptr);

  // Adds to PARAMAT, in their order, the option columns an older database
  // lacks, each in a transaction of its own (the caller's when one is open);
  // true when one was added. A failure passes to the caller.
  bool FAcrescentaColunasOpcoes();
  TOpcoesGeraisEntMat FCarregaOpcoes();
  // Writes the page "Gerais": the PARAMAT options, then the freight document
  // type of PARAFAT, each committed on its own.
  void PGravaOpcoes(const TOpcoesGeraisEntMat& opcoes);
  // Every row, each version with its files in loading order.
  TConfiguracaoCTe FCarregaConfCTe();

  // Drops the rows left wholly empty, runs the checks and, when they pass,
  // writes both pages in one transaction (the caller's, when one is open on
  // the connection); the codes given to new rows are written back into `c`
  // and the deletion lists emptied. A refusal writes nothing; a database
  // failure rolls everything back and passes to the caller.
  TChecagemConfCTe PSalva(const TOpcoesGeraisEntMat& opcoes, TConfiguracaoCTe& c, const QString& filial);

private:
  void PEscreveOpcoes(const TOpcoesGeraisEntMat& opcoes, bool cadaUmaSua);
  TChecagemConfCTe FVersaoDuplicadaNoBanco(const TConfiguracaoCTe& c);
  TConexaoBanco* m_cn;
};

} // namespace entmat
