#pragma once
// An optical prescription of a sales order (header CAB_RECEITAOFTALMOLOGICA)
// with its item record (RECEITAOFTALMOLOGICA): the four lenses far right
// (LOD), far left (LOE), near right (POD) and near left (POE), and the list
// that reads prescriptions from the database and owns them.
// A degree of 99999 means "not informed", in the tables and here alike.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TConexaoBanco;
class TConsulta;

inline constexpr double kGrauNaoInformado = 99999;

// One lens of the item record. Only the far lenses carry an addition.
struct TLenteReceita {
  QString CodProd;   // 6 characters
  QString CodGrade;  // 4 characters, "0000" for the standard grid
  QString Produto;   // display text of the lens product (TReceita::FTextoProduto)
  int LenteEquilibrio = 0;
  double Esferico = 0, Cilindrico = 0, Eixo = 0, Dp = 0, Ap = 0, Prisma = 0, BasePrisma = 0, Adicao = 0;
};

enum class TLado { LOD, LOE, POD, POE };

class TItensReceita {
public:
  QString Codigo, CodCabReceitaOft, CodEmpresa;
  QString Bifocal_Multifocal = QStringLiteral("N");
  TLenteReceita LOD, LOE, POD, POE;

  TLenteReceita& lente(TLado lado);
  const TLenteReceita& lente(TLado lado) const;
  // The column prefix of a lens ("LOD" ...).
  static QString prefixo(TLado lado);
  static constexpr TLado kLados[] = {TLado::LOD, TLado::LOE, TLado::POD, TLado::POE};

  // True only when the family of the product requires a prescription
  // (FAMILIA.RECEITASOBRIGATORIAS = 1).
  static bool FReceitaObrigatoria(TConexaoBanco* conexao, const QString& codProd);
};

class TReceita {
public:
  QString Codigo, CodStatusReceita, CodMedico, Tratamento;
  QString Lentes; // always empty: the prints read it as the lens description
  int AguardandoReceita = 0;
  QString Observacao, CodPedido, Cor;
  QDate DataReceita, DataProgLaboratorio;
  QString CodCliente;
  TItensReceita Itens;
  QString CodEmpresa, TipoPedido;
  QDate DataSaidaLaboratorio, DataEntregaReceita;
  QString CodClientePedido, NomeClientePedido, CodVendedor, NomeVendedor, NomeEmpresa, NomeClientePaciente,
    NomeMedico, StatusReceita;
  QDate DataPrevistaEntrega;
  bool Cancelada = false;
  int NumReceita = 0;
  QDate DataPedido;
  QString CRM;

  const QString& FCodigo() const { return Codigo; }
  void PAtribuiCodigo(const QString& codigo) { Codigo = codigo; }
  // Stores the code; "01" to "05" also set the status text, any other code
  // leaves the text as it was.
  void PAtribuiStatus(const QString& codigo);

  // Description of a grid variant of a product, by the product's grid kind.
  static QString FDescricaoGrade(TConexaoBanco* conexao, const QString& codProd, const QString& codGrade);
  // "code - description -- grid | grid description".
  static QString FTextoProduto(const QString& codProd, const QString& descricao, const QString& codGrade,
                               const QString& descricaoGrade);
  // The product and grid codes taken back from such a text.
  static QString FCodigoDoTexto(const QString& texto);
  static QString FGradeDoTexto(const QString& texto);
};

using TReceitaPtr = std::shared_ptr<TReceita>;

class TColReceitas {
public:
  int Count() const { return int(m_itens.size()); }
  int FAdiciona(TReceitaPtr receita);
  TReceita* FReceita(int indice) const { return m_itens.at(indice).get(); }
  TReceitaPtr FItem(int indice) const { return m_itens.at(indice); }
  void PLimpa() { m_itens.clear(); }
  // The last prescription of the list with that code and branch; none: null.
  TReceita* FBuscaReceita(const QString& codigo, const QString& codEmpresa) const;
  // The prescriptions of one order, read from the last index to the first;
  // they are the same objects as the list's.
  TColReceitas FFiltraPorPedido(const QString& codPedido, const QString& tipoPedido,
                                const QString& codEmpresa) const;

  // The headers of one order (of one patient when given), with their items.
  static void PCarregaReceitasPedido(TConexaoBanco* conexao, TColReceitas& lista, const QString& codCliente,
                                     const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido);
  static void PCarregaPorPedido(TConexaoBanco* conexao, TColReceitas& lista, const QString& codEmpresa,
                                const QString& tipoPedido, const QString& codPedido);
  // The headers whose named columns (";"-separated) equal the values; a
  // blank value or "/  /" is no condition. "CodCliente" names the patient.
  static void PCarregaPorCampos(TConexaoBanco* conexao, TColReceitas& lista, const QVariantList& valores,
                                const QString& campos);
  // The next number of the logged branch (or of the branch given), creating
  // the branch's generator at first use.
  static int FProximoNumeroReceita(TConexaoBanco* conexao);
  static int FProximoNumeroReceita(TConexaoBanco* conexao, const QString& codEmpresa);

  static QString FSqlCabecalho();
  static QString FSqlItens();
  static QString FSqlProdutosPedido();
  // Turns the opened header query's rows into prescriptions of the list.
  static void PPreencheLista(TConexaoBanco* conexao, TConsulta& cabecalhos, TColReceitas& lista);

private:
  QList<TReceitaPtr> m_itens;
};
