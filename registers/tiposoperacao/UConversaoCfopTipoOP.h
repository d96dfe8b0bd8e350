#pragma once
// CFOP by operation type and product type: for a goods-entry type (kind 9)
// the CFOP and the substitution-tax CFOP an imported XML item takes for each
// product type (table CFOP_TIPOOPER_TIPOPRODUTO).
//
// TConversaoCfopTipoOP is the register's side: it keeps the conversion list
// of the type on screen, opens the editing dialog from the button
// "Conv. CFOP tipo produto", checks the list against the type's CFOPs before
// Ok, and writes or deletes the rows inside the save's (deletion's)
// transaction on the connection it is given.
#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QPushButton;
class QTableWidget;
class TCadTipoOP;
class TConexaoBanco;

struct TCFOPTpOperacaoTpProduto {
  QString CodOper;
  QString CodTipoProduto;
  QString Cfop;
  QString CFOP_ST;
  bool operator==(const TCFOPTpOperacaoTpProduto&) const = default;
};
using TColCFOPTpOperacaoTpProduto = QList<TCFOPTpOperacaoTpProduto>;
// No value: there is no conversion list.
using TListaConversaoCfop = std::optional<TColCFOPTpOperacaoTpProduto>;

// The rows of table CFOP_TIPOOPER_TIPOPRODUTO.
class TCFOPTpOperacaoTpProdutoDao {
public:
  explicit TCFOPTpOperacaoTpProdutoDao(TConexaoBanco* conexao) : m_conexao(conexao) {}
  // Every row of the operation code, by product type; no value when none.
  TListaConversaoCfop Listar(const QString& codOper) const;
  bool Excluir(const QString& codOper) const;
  // Updates the row of the record's code and product type, or inserts it.
  bool Gravar(const TCFOPTpOperacaoTpProduto& registro) const;
  bool GravarLista(const TColCFOPTpOperacaoTpProduto& lista) const;

private:
  TConexaoBanco* m_conexao;
};

// The services the operation-type register calls; stateless.
class TConversaoCFOPEntradaController {
public:
  static TListaConversaoCfop Listar(TConexaoBanco* conexao, const QString& codOper);
  static bool Excluir(TConexaoBanco* conexao, const QString& codOper);
  static bool Gravar(TConexaoBanco* conexao, const TListaConversaoCfop& lista);
};

// "CFOP a utilizar na importação de XML": one row per product type with its
// CFOP and CFOP ST, chosen among the type's CFOPs.
class TFrmCFOPTpOperacaoTpProdutoView : public QDialog {
  Q_OBJECT
public:
  TFrmCFOPTpOperacaoTpProdutoView(TConexaoBanco* conexao, const QString& codOper, const QStringList& permitidos,
                                  QWidget* pai = nullptr);
  // Shows the dialog modally; when it closes with Ok the list is replaced by
  // the grid's rows and true is answered.
  static bool Executar(TConexaoBanco* conexao, const QString& codOper, const QStringList& permitidos, bool editavel,
                       TListaConversaoCfop& lista);

  void PCarregaDados(const TListaConversaoCfop& lista);
  void PHabilitaEdicao(bool habilita);
  void PReplicaCfop(const QString& cfop, const QString& cfopSt);
  bool FValidaDados();
  TListaConversaoCfop FMontaLista() const;
  void btnOkClick();
  void btnReplicarClick();
  void btnLimparCFOPClick();

  QTableWidget* grdCfop = nullptr;
  QComboBox *cbCfop = nullptr, *cbCfopSt = nullptr;
  QPushButton *btnOk = nullptr, *btnReplicar = nullptr, *btnLimparCFOP = nullptr, *btnSair = nullptr;

protected:
  void reject() override;
  void keyPressEvent(QKeyEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  QComboBox* comboCelula(int linha, int coluna) const;
  // Tab, Enter and Down in the grid; true when the key was dealt with.
  bool FTeclaGrade(int linha, int coluna, int tecla);
  void PFocoCelula(int linha, int coluna);
  bool FPermitido(int linha, int coluna);

  TConexaoBanco* m_conexao;
  QString m_codOper;
  QStringList m_permitidos;
  bool m_fechandoOk = false;
};

class TConversaoCfopTipoOP : public QObject {
  Q_OBJECT
public:
  explicit TConversaoCfopTipoOP(TCadTipoOP& janela);

  const TListaConversaoCfop& lista() const { return m_lista; }
  void setLista(const TListaConversaoCfop& lista) { m_lista = lista; }

  // A type shown: a kind-9 type loads its rows; any other leaves no list.
  void PCarregaConversaoCfop();
  // True when every mapped CFOP is among the type's CFOPs.
  bool FConversaoCfopConsistente() const;
  // The check of Ok: refuses with the warning and reopens the dialog.
  bool FValidaConversaoCfop();
  // Writes (or, with `excluir`, deletes) the rows of the code inside the
  // caller's transaction; true when something was written.
  bool FGravaConversaoCfop(TConexaoBanco* conexao, const QString& codigo, bool excluir);
  void btnConvCfopClick();

private:
  TCadTipoOP& m_janela;
  TListaConversaoCfop m_lista;
};
