#pragma once
// The save of one item of an entry of materials (inclusion, alteration or
// deletion), without windows: the item row NFENTRIMAT (and MATNCAD for a
// material without register, code "M..."), the material's last entries, the
// consignment rows (MERCCON, ESPECON), the purchase-entry stock movement
// (type "01", through PGRAVA_MVGERALMAT, whose triggers keep stock, cost and
// average price), the item's lots, the audit (MOVLOG) and integration
// (MVINTEG) rows.
//
// All of it is one transaction on the connection: any failure leaves the
// database as it was and raises EGravaItemEntMat with the message to show
// (already shown when `informado()`). The entry's header is read back from
// its saved row inside that transaction. A transaction that meets a
// concurrent workstation's change runs again from the start over what that
// one committed; two workstations including the same material in one entry:
// the second is refused with "Item já cadastrado para este cabeçalho!".
#include "core/base/UExcecao.h"
#include <QString>
#include <memory>

class TConexaoBanco;
class TConsulta;
class TFDmLotes;
class TProcedimentoBanco;
class QDate;

namespace entmat {

// The material that carries the stock of `codMat` in the installation that
// keeps the stock of some products under another code (the company named in
// kEmpresaCodMatControlaEstoque): MATERIAIS.CODMATCONTROLAEST of the product
// (TIPOMATERIAL "P") when filled and different. Every other company keeps
// the code.
extern const char* const kEmpresaCodMatControlaEstoque;
void PCodMatControlaEstoque(TConexaoBanco* conexao, QString& codMat);

class EGravaItemEntMat : public EErro {
public:
  explicit EGravaItemEntMat(const QString& mensagem, bool informado = false)
    : EErro(mensagem), m_informado(informado)
  {
  }
  QString nomeClasse() const override { return QStringLiteral("EGravaItemEntMat"); }
  // The message was shown already (by the movement writer).
  bool informado() const { return m_informado; }

private:
  bool m_informado;
};

extern const char* const kMsgItemJaCadastrado;

// The entry an item belongs to.
struct TNotaItemEntMat {
  QString CodEmpresa;
  QString NumeroNf;  // any length; the last 9 characters are the entry's number
  QString CodFornec;
};

// The item as typed (entry unit).
struct TItemEntMat {
  QString CodMat;     // the first 6 characters count
  QString Descricao;  // description of a material without register
  double Quantidade = 0, PrecoNf = 0, DescVlr = 0;
  double AliqIpi = 0, AliqIcm = 0, BaseIcm = 0;
  QString CstIpi, TipoFisc, Cfop, Cst;
  double DifAliq = 0, BaseInt = 0;
  // The PIS/COFINS of the material's entry in the validator (empty/0: none).
  QString CstPis, CstCofins;
  double AliqPis = 0, AliqCofins = 0, VlrPis = 0, VlrCofins = 0;
  // The lots button was visible and enabled: the typed lots are saved.
  bool GravaLotes = false;
};

class TGravaItemEntMatBO {
public:
  // `lotes`: the lot data module holding the typed lots, on the same
  // connection (none: no lot is written).
  TGravaItemEntMatBO(TConexaoBanco* conexao, TFDmLotes* lotes = nullptr);
  ~TGravaItemEntMatBO();

  // Option "I" inclusion, "A" alteration, "E" deletion (`item.CodMat` names
  // the item; the rest is not read).
  void PGravaItem(const QString& opcao, const TNotaItemEntMat& nota, const TItemEntMat& item);

  // After a save: the order number drawn for the stock movement (empty when
  // none was written) and whether the entry's lots could be rewritten.
  const QString& NumOrdAtual() const { return m_numOrdAtual; }
  bool QuantidadeLiberada() const { return m_quantidadeLiberada; }

  // "I"/"A": slot 1 of the material's last entries becomes this entry,
  // shifting the others; "E": the supplier's slot is dropped.
  static void PEstatisticaProd(TConexaoBanco* conexao, const QString& operacao, const QString& codMat,
                               const QString& dataEntrada, double quantidade, double preco, const QString& codFornec);

  // Several items of one entry saved in the caller's transaction (an order's
  // import): the entry's header, its operation, the supplier and the
  // settings the save reads are read for the first item and kept for the
  // following ones of the same entry. Only while that transaction lasts.
  void PMantemLeiturasDaNota() { m_mantemLeituras = true; }

private:
  struct TContexto;
  struct TLeiturasNota;
  std::shared_ptr<TLeiturasNota> leNota(const TNotaItemEntMat& nota, const QString& numero);
  // `material`: its row read under lock.
  static void PEstatisticaProd(TConexaoBanco* conexao, const TConsulta& material, const QString& operacao,
                               const QString& codMat, const QString& dataEntrada, double quantidade, double preco,
                               const QString& codFornec);
  TConsulta& linhaGravada(TContexto& c);
  // The typed quantity, price and discount in the output unit.
  void converte(TContexto& c);
  void grava(TContexto& c);
  void exclui(TContexto& c);
  void leContexto(TContexto& c);
  // The item's row: `colunas` of it, the statement ended by `fim`.
  void abreLinhaItem(const TContexto& c, TConsulta& q, const char* colunas = "*", const char* fim = "");
  void gravaLinhaItem(TContexto& c);
  void gravaMatNCad(TContexto& c);
  void gravaMovimento(TContexto& c);
  // The item's stock movements of the entry (under `outroCodigo` when given).
  void excluiMovimentos(TContexto& c, bool soOutrasDatas, const QString& outroCodigo = {});
  void consignacaoEntrada(TContexto& c, double variacao);
  void consignacaoDevolucao(TContexto& c, double variacao);
  void baixaDevolucao(TContexto& c, double quantidade);
  void estornaDevolucao(TContexto& c, double quantidade);
  void gravaLotes(TContexto& c);
  void conflitoDeLotes(TContexto& c);
  void excluiLotes(TContexto& c);
  double precoCusto(TContexto& c);
  double custoAtual(TContexto& c);
  void mvInteg(const QString& tabela, const QString& chave, const QString& acao, TConsulta& origem);
  void mvIntegMovimento(const TContexto& c, const QString& grade, const QDate& data, const QString& acao);
  TProcedimentoBanco* procedimento();

  TConexaoBanco* m_conexao;
  TFDmLotes* m_lotes;
  std::unique_ptr<TProcedimentoBanco> m_procedimento;
  std::unique_ptr<TConsulta> m_insereMvInteg;
  bool m_mantemLeituras = false;
  std::shared_ptr<TLeiturasNota> m_lidas;
  QString m_numOrdAtual;
  bool m_quantidadeLiberada = true;
};

} // namespace entmat
