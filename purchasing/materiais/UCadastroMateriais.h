#pragma once
// The rules of the materials register without its widgets: the field checks
// of "Cadastro de Materiais" answered as data (the message, whether the input
// is emptied, the value it takes), the PIS/COFINS warnings of a confirmation,
// the inclusion, alteration, deletion and deactivation of a material, and the
// other suppliers of a material (RELMATERIAISFORNEC).
//
// Every save and deletion is one transaction of its own on the connection it
// is given: a connection already inside a transaction (another window's
// work) is refused, never joined, so nothing but the material's own rows is
// committed. A code drawn at the same moment by another workstation is drawn
// again. Every value typed by the user travels as a parameter.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TConexaoBanco;

namespace materiais {

// The PIS or COFINS settings of one direction: tax substitution, CST, rate.
struct TPisCofinsMaterial {
  bool st = false;
  QString cst;
  double aliquota = 0;
};

// A material as the register hands it to the saves (texts as typed; the
// numeric texts use the comma; an empty number is stored as NULL).
struct TMaterialCadastro {
  QString codMat, referencia, descricao, descricao2, codGrupo, codSubGrupo;
  QString unidadeEnt, unidadeSaida, fatorConversao, multDivide, codLocal;
  QString estMinimo, diasMinimo, estMaximo, diasMaximo, subsTrib;
  QString codFornec, empEstoque, codProd, codClasFis, abc;
  bool controleLote = false;
  bool desativado = false;
  TPisCofinsMaterial pis, cofins, pisEnt, cofinsEnt;
};

// The answer of one field check: passed or the warning, whether the input is
// emptied (and, for the lookups with a name beside them, the name too), and
// the value the input takes when it passes (the stored code, zero-padded).
struct TRespostaCampo {
  bool aprovado = true;
  QString mensagem;
  bool esvaziar = false;
  QString valor;      // the input's text after the check
  QString descricao;  // what the code stands for (product description, supplier name ...)
  bool existe = false; // code check: a material with the code exists
};

// Decimals of a PARAMAT mask: the characters after its first "." (a mask
// without "." counts all its characters), at most 20, blanks trimmed.
int FDecimaisMascara(const QString& mascara);

// The warnings of a confirmation about CSTs whose rates disagree (exit then
// entry, PIS then COFINS, rows under tax substitution skipped). They never
// stop a save.
QStringList FAvisosPisCofins(const TMaterialCadastro& m);

// A numeric input's text ("1.234,56" or "1,5") as a number; nothing when empty.
std::optional<double> FNumeroDigitado(const QString& texto);

class TRegrasMateriais {
public:
  explicit TRegrasMateriais(TConexaoBanco* conexao) : m_cn(conexao) {}

  // The fourteen checks, in the register's order.
  // 1. The code: empty refused; in inclusion an existing code is refused, in
  //    the other modes a missing one (both empty the input).
  TRespostaCampo FChecaCodigo(const QString& digitado, bool inclusao) const;
  // 2.
  static TRespostaCampo FChecaDescricao(const QString& texto);
  // 3. Padded to 3 and found in GRUPOMATERIAIS.
  TRespostaCampo FChecaGrupo(const QString& texto) const;
  // 4. Padded to 3 and found among the subgroups of the group.
  TRespostaCampo FChecaSubGrupo(const QString& codGrupo, const QString& texto) const;
  // 5. Padded to 6 and found in PRODUTO, active (or a code beginning with
  //    "P") and not blocked.
  TRespostaCampo FChecaProduto(const QString& texto) const;
  // 6. An integer padded to 4; found as CLASFISC.CODCLASFIS.
  TRespostaCampo FChecaClassificacao(const QString& texto) const;
  // 7.
  static TRespostaCampo FChecaAbc(const QString& texto);
  // 8 and 9.
  static TRespostaCampo FChecaUnidade(const QString& texto, bool entrada);
  // 10. The factor rounded to its decimals must not be 0.
  static TRespostaCampo FChecaFator(double fator, int decimais = 2);
  // 11. Equal units, or M/D filled.
  static TRespostaCampo FChecaMultDiv(const QString& unidEnt, const QString& unidSai, const QString& multDiv);
  // 12. Found as LOCALMAT.CODLOCAL as typed.
  TRespostaCampo FChecaLocal(const QString& texto) const;
  // 13. Padded to 2 and found in FILIAIS.
  TRespostaCampo FChecaEmpresa(const QString& texto) const;
  // 14. Padded to 6 and found in FORNECE (empty passes).
  TRespostaCampo FChecaFornecedor(const QString& texto) const;

private:
  TConexaoBanco* m_cn;
};

// The material's data as stored, for showing it; nothing when it is gone.
struct TMaterialExibido {
  TMaterialCadastro material;
  std::optional<double> estoque, precoCusto;  // COMPMATERIAL of the branch
  QString fatorConversaoNumero;                // kept for the window's format
};
std::optional<TMaterialExibido> FLeMaterial(TConexaoBanco* cn, const QString& codMat, const QString& codEmpresa);

enum class TResultadoExclusaoMaterial { Excluido, ComMovimentos };

class TGravacaoMateriais {
public:
  TGravacaoMateriais(TConexaoBanco* conexao, QString codEmpresaLogada)
    : m_cn(conexao), m_empresa(std::move(codEmpresaLogada)) {}

  // Inclusion: draws the code (the typed one with typed numbering), inserts
  // the material, its principal supplier row and the branch's cost price,
  // commits, and returns the code. Raises EErro with the reason, nothing
  // written.
  QString FIncluir(const TMaterialCadastro& m, double precoCusto, int tentativas = 5) const;
  // Alteration of an existing material: the branch's cost price, every
  // column the window shows (the last entries, the further suppliers and the
  // columns the window has no input for keep their values), and the
  // principal supplier. A material removed meanwhile is refused.
  void PAltera(const TMaterialCadastro& m, double precoCusto) const;
  // True when the material has a grid "000" movement in any branch or a
  // requisition item (read in the caller's transaction, if any).
  bool FTemMovimentos(const QString& codMat) const;
  // Deletion with its supplier rows and its COMPMATERIAL rows, the movement
  // check made again inside the deleting transaction; a material with
  // movements is left alone (ComMovimentos). A material removed meanwhile is
  // refused with EErro.
  TResultadoExclusaoMaterial FExclui(const QString& codMat) const;
  // ATIVO "N"; a material removed meanwhile is refused with EErro.
  void PDesativa(const QString& codMat) const;

private:
  void PGravaCusto(const QString& codMat, double precoCusto) const;
  void PGravaFornecedorPrincipal(const QString& codMat, const QString& codFornec, bool inclusao) const;
  void PInicia() const;
  TConexaoBanco* m_cn;
  QString m_empresa;
};

// ---- other suppliers

struct TFornecedorMaterial {
  QString codFornec, nome, codMatFornec;
};
// The material's supplier rows with the supplier's name.
QList<TFornecedorMaterial> FFornecedoresMaterial(TConexaoBanco* cn, const QString& codMat);
// The principal supplier (code, name); nothing without a principal row.
std::optional<TFornecedorMaterial> FFornecedorPrincipal(TConexaoBanco* cn, const QString& codMat);
// NOME of the supplier; nothing when it does not exist.
std::optional<QString> FNomeFornecedor(TConexaoBanco* cn, const QString& codFornec);
// Replaces the material's supplier rows by the rows with a code, in order,
// PRINCIPAL "S" for `principal`, in one transaction of its own; a supplier
// that does not exist is refused by the table's reference to FORNECE, with
// the database's error; any failure rolls it back and raises.
void PGravaFornecedoresMaterial(TConexaoBanco* cn, const QString& codMat, const QString& principal,
                                const QList<TFornecedorMaterial>& linhas);

inline constexpr const char* kMsgTransacaoEmAndamento =
  "Não foi possível iniciar a transação. Já existe uma transação em andamento.";

} // namespace materiais
