#pragma once
// "Seleção de Grupos de Produto": the product groups (GRUPROD) a user marks,
// kept as an ordered list of codes. The customer register, the customer
// selection and the general parameters reach it through
// PSelecionaGruposProduto, which takes and gives the codes joined by "/".
#include <QDialog>
#include <QStringList>

class QPushButton;
class TDadosMemoria;
class TGradeDados;

class TFDlgListaGruProd : public QDialog {
  Q_OBJECT
public:
  explicit TFDlgListaGruProd(QWidget* pai = nullptr);
  ~TFDlgListaGruProd() override;

  // The codes of the text (joined by "/") become the marked list, in order;
  // a code no group has any more stays in it.
  void setEscolha(const QString& codigos);
  const QStringList& escolha() const { return m_escolha; }
  // The marked list joined by "/", without a trailing separator.
  QString FEscolhaTexto() const;
  // Marks the group of the grid row, or unmarks it when marked (the space
  // bar and a double click).
  void GridGruposDblClick(int linha);
  TGradeDados* GridGrupos() const { return m_grade; }
  TDadosMemoria* GruProd() const { return m_gruProd; }

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  int FPosicaoNaEscolha(const QString& codigo) const;
  QString FCodigoDaLinha(int linha) const;

  TDadosMemoria* m_gruProd;
  TGradeDados* m_grade;
  QPushButton* m_btOk;
  QPushButton* m_btCancela;
  QStringList m_escolha;
};

// Runs the dialog with the codes given marked: after "&Ok" the marked codes
// joined by "/", otherwise the text given exactly as it was.
QString PSelecionaGruposProduto(const QString& codigos);
