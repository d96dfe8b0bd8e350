#pragma once
// The filter frame of the open-payables queries: branch range, supplier,
// document type, supplier type, due-date period, currency and, where a query
// offers it, the post-dated cheques. Each code field has its lookup list
// beside it; a field is checked when it is left with Enter, and all of them
// again, in a fixed order, when the query's "&OK" asks (FValidaTodos). The
// texts of the refusals come from TMensagensFiltroPagar, so that the queries
// that word them differently pass their own.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TComboLookup;
class TConexaoBanco;
class TDm2;
class TFrmBasico;

// The refusals of the frame's checks.
struct TMensagensFiltroPagar {
  QString EmpresaNaoCadastrada = QStringLiteral("Empresa não cadastrada.");
  QString SegundaFilialInferior = QStringLiteral("A segunda filial não pode ser inferior a primeira.");
  QString FornecedorNaoCadastrado = QStringLiteral("Fornecedor não cadastrado.");
  QString TipoDoctoNaoCadastrado = QStringLiteral("Tipo de documento não cadastrado.");
  QString TipoForNaoCadastrado = QStringLiteral("Tipo de fornecedor não cadastrado.");
  QString DataInvalida = QStringLiteral("Data inválida.");
  QString DataInicialMaior = QStringLiteral("A data inicial não pode ser maior que a final.");
  QString DataFinalMenor = QStringLiteral("Data final não pode ser menor que a inicial.");
  QString MoedaEmBranco = QStringLiteral("A moeda não pode ficar em branco.");
  QString MoedaNaoCadastrada = QStringLiteral("Moeda não cadastrada.");
};

class TFiltroContasPagar : public QWidget {
  Q_OBJECT
public:
  // `janela`: the window the frame lives in (its last key tells whether a
  // field was left with Enter); `conexao`: where the lookups are read.
  // `dm2`: the window's lookup module, when it has one: the supplier is read
  // through its Fornece, and, with `listasDoDm2`, the five lists take their
  // rows from its tables and the module copies a code picked in them.
  TFiltroContasPagar(TFrmBasico* janela, TConexaoBanco* conexao, TMensagensFiltroPagar mensagens = {},
                     QWidget* pai = nullptr, TDm2* dm2 = nullptr, bool listasDoDm2 = false);

  // The query's OK button: its focus makes the checks act as for "&OK", and
  // a currency accepted with Enter hands the focus to it.
  void setBotaoOk(QPushButton* botao) { m_botaoOk = botao; }
  // The first branch refused for sorting after the second empties the second
  // too, however it was left (otherwise only while OK runs the checks).
  void setEsvaziaAsDuasFiliais(bool sim) { m_esvaziaAsDuasFiliais = sim; }
  // A branch refused empties only itself, from the query's "&OK" too (by
  // default "&OK" empties the other branch as well).
  void setEsvaziaSoAFilialChecada(bool sim) { m_soAFilialChecada = sim; }
  // A date checked while the other one is no date: the one checked is
  // emptied with the message (by default the other one is).
  void setDataInvalidaNaChecada(bool sim) { m_dataInvalidaNaChecada = sim; }
  // An unregistered currency stays as typed (by default it goes back to "01").
  void setMoedaInexistenteFica(bool sim) { m_moedaInexistenteFica = sim; }
  // An empty currency is refused even while its list has the focus.
  void setMoedaVaziaSempreRecusada(bool sim) { m_moedaVaziaSempreRecusada = sim; }
  // The report's arrangement: the currency comes before the period (on the
  // screen, in the tab order and in the moves after a check), the supplier
  // type is checked after the dates, and Esc on an open list leaves the focus
  // in the emptied code.
  void setArranjoDoRelatorio();
  // The order of the supplier-type list. By default always by description.
  // The queries that list the types in code order switch to description
  // order when the list is entered with Enter and an empty code: back to
  // code order when it closes (VoltaAoFechar), or for good (Fica).
  enum class TOrdemTiposFornecedor { PorDescricao, DescricaoAoEntrarVoltaAoFechar, DescricaoAoEntrarFica };
  void setOrdemTiposFornecedor(TOrdemTiposFornecedor ordem);
  // Whether the supplier-type list is in description order now.
  bool tiposFornecedorPorDescricao() const { return m_tiposPorDescricao; }

  // Whether the post-dated cheques check box is offered (default: yes).
  void setMostraChequePre(bool mostra);
  // Whether the supplier, supplier type and period rows are offered
  // (default: yes). Hidden, they stay empty and the checks pass them.
  void setMostraFornecedorEPeriodo(bool mostra);

  // The field checks: true when the field is acceptable. A refusal shows its
  // warning and leaves the focus in the field. `pesquisa`: an empty supplier
  // opens the supplier search.
  bool CodEmpresa1Exit2();
  bool CodEmpresa2Exit2();
  bool CodFornecExit2(bool pesquisa);
  bool TipoDoctoExit2();
  bool TipoForExit2();
  bool DataIniExit2();
  bool DataFimExit2();
  bool CodMoedaExit2();
  // Every check in order (branches, supplier without the search, document
  // type, supplier type, dates, currency); stops at the first refusal.
  bool FValidaTodos();
  // After the checks: an empty first branch becomes "00", an empty last one
  // the last branch of FILIAIS (the fields show them).
  void PCompletaFiliais();

  // The check of the field left with Enter (the window has already moved the
  // focus on); true when `deixado` is one of the frame's fields.
  bool FTrataEnter(QWidget* deixado);
  // Esc on a dropped-down list: the list closes, its code is emptied and the
  // focus moves on; true when a list was open.
  bool FEscListaAberta();
  // Whether one of the frame's lookup lists is dropped down.
  bool FAlgumaListaAberta() const;
  // Every dropped-down list closed, the codes kept.
  void PFechaListas();
  // Every filter at its default (empty, currency "01", cheques unchecked).
  bool FEmPadrao() const;
  void PLimpa();
  void PDesabDados();  // every filter but the cheque check box disabled
  void PHabDados();
  // Only one branch exists: the branch fields are hidden.
  bool filialUnica() const { return m_filialUnica; }

  // The values, as the fields hold them after the checks.
  QString codEmpresa1() const;
  QString codEmpresa2() const;
  QString codFornec() const;
  QString tipoDocto() const;
  QString tipoFor() const;
  QDate dataIni() const;
  QDate dataFim() const;
  QString codMoeda() const;
  bool chequePre() const;

  QLabel* EditMatriz;
  QLineEdit* CodEmpresa1;
  TComboLookup* MostraEmpresa1;
  QLineEdit* CodEmpresa2;
  TComboLookup* MostraEmpresa2;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* TipoDocto;
  TComboLookup* MostraTipoDoc;
  QLineEdit* TipoFor;
  TComboLookup* MostraTipoFor;
  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QLineEdit* CodMoeda;
  TComboLookup* MostraMoeda;
  QCheckBox* chkChequePre;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void montaTela();
  // The supplier-type list in description order (as it was filled) or in code order.
  void PArrumaTiposFornecedor(bool porDescricao);
  void carregaListas();
  bool okAtivo() const;
  bool existe(const QString& sql, const QString& valor) const;
  // After a check passed with Enter on a filled field: the next code field.
  void avanca(QLineEdit* campo, QWidget* proximo);

  TFrmBasico* m_janela;
  TConexaoBanco* m_conexao;
  TDm2* m_dm2;
  bool m_listasDoDm2;
  TMensagensFiltroPagar m_msg;
  QPushButton* m_botaoOk = nullptr;
  bool m_filialUnica = false;
  bool m_validandoOk = false;
  bool m_esvaziaAsDuasFiliais = false;
  bool m_mostraChequePre = true;
  bool m_soAFilialChecada = false;
  bool m_dataInvalidaNaChecada = false;
  bool m_moedaInexistenteFica = false;
  bool m_moedaVaziaSempreRecusada = false;
  bool m_arranjoDoRelatorio = false;
  TOrdemTiposFornecedor m_ordemTipos = TOrdemTiposFornecedor::PorDescricao;
  bool m_tiposPorDescricao = true;
  QList<QPair<QString, QVariant>> m_tiposPorDescricaoItens; // the list as filled
  QGridLayout* m_grade = nullptr;
  QLabel* m_rotuloMoeda = nullptr;
  QLabel* m_rotuloPeriodo = nullptr;
  QLabel* m_rotuloAte = nullptr;
  QList<QLabel*> m_rotulosFilial;
  QList<QWidget*> m_linhasFornecedorEPeriodo;
};
