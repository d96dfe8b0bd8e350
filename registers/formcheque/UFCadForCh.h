#pragma once
// "Cadastro de  Formulário de Cheques": the layout of each bank's continuous
// cheque forms (CADCHEQ, one row per bank): the size of the form in columns
// and lines and, for each of the eight items a cheque carries, the lines to
// skip before it and its column. Cheque printing reads the row of the bank
// whose cheques it prints.
//
// The window keeps its own button row (Incluir, Alterar, Excluir, Consulta,
// Pesquisar, Confirmar, Cancelar, Sair): no list, no row-by-row browsing and
// no integration rows, an idle state of its own and a search grid without
// type-ahead, so it stands on TFrmBasico rather than on the register base.
//
// Writes go by the key of the bank on screen, each in one transaction on the
// table's connection: an alteration reads the row again and refuses when it
// is gone, was changed meanwhile or is not the bank whose values are shown;
// a deletion reads it again too. An empty bank code never reaches the table.
#include "core/controles/UFrmBasico.h"
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QStatusBar;
class TComboLookup;
class TDadosMemoria;
class TGradeDados;
class TNumEdit;
class TTabelaCadastro;

namespace msgformcheque {
inline const QString kCodigoInvalido = QStringLiteral("Código Inválido !");
inline const QString kJaCadastrado = QStringLiteral("Formulário de Cheque Já Cadastrado !");
inline const QString kNaoCadastrado = QStringLiteral("Formulário de cheque  não cadastrado !");
inline const QString kSemRegistros = QStringLiteral("Não existem registros para excluir !");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma Exclusão deste Formulário de cheque ?");
inline const QString kBancoBranco = QStringLiteral("Código do banco não pode ficar em branco !");
inline const QString kExcluidoPorOutro =
  QStringLiteral("Este formulário de cheque foi excluído por outro usuário.\rNada foi gravado.");
inline const QString kAlteradoPorOutro = QStringLiteral(
  "Este formulário de cheque foi alterado por outro usuário.\rOs valores atuais foram carregados: confira-os e "
  "confirme novamente.");
} // namespace msgformcheque

class TFCadForCh : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCadForCh(QWidget* pai = nullptr);
  ~TFCadForCh() override;

  // The mode: "I", "A", "E", "C", "P" (browsing or the search grid) or empty.
  const QString& Opcao() const { return m_opcao; }
  bool RegistroSelecionado() const { return m_registroSelecionado; }
  // The texts of the status bar's two panels.
  QString statusTexto(int painel = 0) const;
  // The window's access level, read anew at each call ("0" to "3").
  QString FNivelAcessoTela() const;
  TTabelaCadastro* tabela() const { return m_tabela.get(); }
  TGradeDados* grade() const { return m_grade; }
  // The bank whose layout the fields show (empty when none is shown).
  const QString& BancoExibido() const { return m_bancoExibido; }

  // Column of CADCHEQ of each number field, in the order of the window.
  struct TCampoNumero {
    const char* nome;
    const char* coluna;
  };
  static const QList<TCampoNumero>& camposNumero();

public slots:
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtPesqClick();
  void BtOkClick();
  void BtCancelarClick();
  void BtSairClick();

public:
  // The idle state: buttons by access level.
  void HabilitaOpcao();
  // Enters the mode held in the mode letter.
  void PVoltaOpcao();
  // Alterar and Excluir for a row on screen, by access level.
  void PTestaPermissao();
  // Every field enabled; without the bank and its list when comBanco is false.
  void PCamposEnabled(bool comBanco = true);
  void PCamposNaoEnabled();
  void PCamposLimpa();
  // The current row of CADCHEQ into the fields.
  void PMostraDados();
  // Deletes the layout of the bank on screen, after the confirmation.
  void PExclui();
  // Puts the grid's row on screen for browsing.
  void VoltaCons();
  // The bank code's check: run when the code is left with Enter, and first in Confirmar.
  bool CodBancoExit2();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF6() override { return false; }
  bool FTeclaF8() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void montaJanela();
  void carregaBancos();
  void carregaGrade();
  void escondeGrade();
  void voltaAoOcioso();
  void setStatus(const QString& texto);
  bool clicaSeHabilitado(QPushButton* b);
  bool bancoExiste(const QString& codigo) const;
  QString codigoDigitado() const;
  QVariantMap valoresCampos() const;
  bool FGravaInclusao(const QString& codigo);
  // 1 saved; 0 refused (told, the window as it is); -1 the row is gone (told).
  int FGravaAlteracao(const QString& codigo, bool conferirExibida);
  bool FExcluiFormulario(const QString& codigo);
  void mostraBanco(const QString& codigo);

  std::unique_ptr<TTabelaCadastro> m_tabela;
  TDadosMemoria* m_dadosGrade = nullptr;
  QString m_opcao;
  bool m_registroSelecionado = false;
  bool m_confirmando = false;
  QString m_bancoExibido;
  QVariantMap m_linhaExibida;
  bool m_posicionada = false;

  QWidget* m_painel = nullptr;
  QWidget* m_painelBotoes = nullptr;
  QLineEdit* m_codBanco = nullptr;
  TComboLookup* m_mostraBanco = nullptr;
  QList<TNumEdit*> m_numeros;
  TGradeDados* m_grade = nullptr;
  QStatusBar* m_barra = nullptr;
  QLabel* m_painel0 = nullptr;
  QLabel* m_painel1 = nullptr;
  QPushButton *m_btInc = nullptr, *m_btAlt = nullptr, *m_btExc = nullptr, *m_btCons = nullptr, *m_btPesq = nullptr,
              *m_btOk = nullptr, *m_btCancelar = nullptr, *m_btSair = nullptr;
};
