#pragma once
// "Locais de Entrega": the extra delivery places of one customer (table
// LOCAL_ENTREGA) listed beside its default place "PADRÃO" (the delivery
// address of the customer's own row, shown here but changed only in the
// customer register). Places are typed in the entry boxes and included in,
// or updated on, the grid; Ctrl+Delete on the grid marks one deleted;
// "&Gravar" writes every change in one transaction through the delivery-place
// controller. The customer comes from the register's button or is typed in
// the customer frame.
//
// Rights (key "LOCENTRG", read from ACESSOS): level "1" only sees the places;
// any other level (a user without a row for the key gets "0") includes,
// updates and saves; deleting needs "3" or the users ADMIN and MESTRE.
#include "core/controles/UFrmBasico.h"
#include <QStringList>
#include <functional>
#include <memory>

namespace Ui { class TFrmLocalEntrega; }
class QLineEdit;
class TDadosMemoria;
class TFreCliente;

class TFrmLocalEntrega : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFrmLocalEntrega(QWidget* pai = nullptr);
  ~TFrmLocalEntrega() override;

  Ui::TFrmLocalEntrega* interface() const { return ui.get(); }
  TFreCliente* frameCliente() const;
  TDadosMemoria* cdsLocaisEntrega() const { return m_locais; }
  TDadosMemoria* cdsCidades() const { return m_cidades; }
  const QString& Nivel() const { return m_nivel; }
  const QStringList& Excluidos() const { return m_excluidos; }
  int IndiceEmEdicao() const { return m_indiceEmEdicao; }

  // The customer code box left: the frame's own exit, then the places of a
  // typed customer listed and the entry opened (unless read-only).
  void frameClienteedCodClienteExit();

public slots:
  void btnIncluirEntregaClick();
  void btnLimparEntregaClick();
  void btnGravarClick();
  void btnLimparClick();
  void btnCepClick();
  void btnInfoClick();
  // The grid's current row shown in the entry boxes (a cell click).
  void grdLocaisEntregaCellClick();
  // The grid's current row taken for editing (a double click).
  void grdLocaisEntregaDblClick();
  // Ctrl+Delete on the grid: the current row marked deleted.
  void PExcluiLocal();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  // Level "1": nothing is included, changed or saved.
  bool FSomenteLeitura() const;
  QList<QLineEdit*> caixasEntrada() const;
  void PHabilitaCampos(bool habilita);
  void PFiltraCidades(const QString& estado);
  void PAplicaFiltroCancelados();
  // Rows not marked deleted, in the grid's order.
  QList<int> linhasVisiveis() const;
  int linhaDoIndice(int indice) const;
  int linhaAtual() const;
  bool FEmAlteracao() const;

  // The checks of the entry, in the order the inclusion runs them.
  bool FValidaObrigatorio(QLineEdit* caixa);
  bool FClienteInformado();
  bool FValidaDescricao();
  bool FValidaCep();
  bool FValidaEstado();
  bool FValidaCidade();
  // The check a box runs when it is left with Enter (null: none).
  std::function<bool()> checagemDe(QWidget* controle);
  // The address of a postal code, from the table CEP or else the web; false
  // after "CEP não cadastrado." (the box emptied and focused).
  bool FPreencheEndereco(const QString& cep);
  void PEntradaCidade(QWidget* controle);
  // The entry written to the row being edited, or to a new row.
  void PGravaLinha();
  void PCopiaLinha(int linha);
  void PResetTotal();
  void PCarregaLocais(const QString& codigo);
  // Runs a handler; database and web errors are shown, not thrown on.
  void PExecuta(const std::function<void()>& acao);

  std::unique_ptr<Ui::TFrmLocalEntrega> ui;
  TDadosMemoria* m_estados;
  TDadosMemoria* m_cidades;
  TDadosMemoria* m_locais;
  QString m_nivel = QStringLiteral("1");
  QStringList m_excluidos;
  int m_indiceEmEdicao = 0;
  bool m_trocandoCampos = false;
};
