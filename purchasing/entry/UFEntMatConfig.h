#pragma once
// The pages of the entry window's settings group ("Configurações"): "Gerais"
// (the PARAMAT options and the freight document type of PARAFAT) and
// "Configurações de importação CT-e" (the grid of layout versions with their
// schema folder, and the grid of the current version's schema files). The
// grids edit the settings in memory; "&Salvar" checks them and stores both
// pages (TConfigEntMatBO): the page "Gerais" first, then the CT-e settings
// once their checks pass; a refusal shows its message with the offending cell
// focused and leaves the CT-e settings unstored.
#include "purchasing/entry/UConfigEntMat.h"
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TNumEdit;
class TComboLookup;
class TConexaoBanco;

class TFEntMatConfig : public QWidget {
  Q_OBJECT
public:
  explicit TFEntMatConfig(QWidget* pai, TConexaoBanco* conexao = nullptr);

  // Reads both pages from the database.
  void PCarrega(const QString& filial);
  // Checks and stores; false when refused (its message has been shown).
  bool FSalva();

  QTabWidget* Paginas() const { return m_paginas; }
  QTableWidget* DBGridDirXsd() const { return m_gridVersoes; }
  QTableWidget* DBGridArqValidacao() const { return m_gridXsd; }
  QPushButton* BtSalvarConf() const { return m_salvar; }
  QPushButton* BtCancelarConf() const { return m_cancelar; }
  const entmat::TConfiguracaoCTe& configuracao() const { return m_conf; }

  // Enter on a field of the page "Gerais" runs its check; true when the key
  // was taken (the value refused, the focus left on its field).
  bool FTeclaEnter(QWidget* foco);
  // The default document type: empty, or a TIPODOC code (padded to 2).
  bool FValidaTipoDoc();

  // Grid keys: a new row (Ctrl+Enter outside the folder and file columns,
  // Insert on the versions) and the deletion of the current one (Ctrl+Delete,
  // confirmed).
  void PIncluiVersao();
  void PIncluiXsd();
  void PExcluiVersao();
  void PExcluiXsd();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PCarregaTiposDoc();
  void PMostraVersoes();
  void PMostraXsds();
  void PLeGrades();
  void PFocaRecusa(const entmat::TRecusaConfCTe& r);
  // Shows a check's refusal with its cell focused; false when it passed.
  bool FMostraRecusa(const entmat::TChecagemConfCTe& r);
  // Enter in the grids: on to the next column, then the row's check and the
  // next row (a new one at the end).
  void PEnterVersao();
  void PEnterXsd();
  bool FLinhaVersaoCompleta(int linha) const;
  // The current version has no schema folder yet: the schema files wait.
  bool FSemDiretorio();
  // Its warning, the focus sent to the version's folder.
  void PAvisaSemDiretorio();
  entmat::TOpcoesGeraisEntMat FOpcoesDaTela() const;
  // The folder of a version and a schema file of the current version chosen
  // in the platform's dialogs (double click or Ctrl+Enter in their column).
  void PEscolhePasta(int linha);
  void PEscolheXsd(int linha);
  // The CT-e page brought up by a check, which keeps what is being checked.
  void PMostraPaginaCTe();
  // The CT-e settings read again from the database, unsaved edits dropped.
  void PCarregaConfCTeImportacao();

  TConexaoBanco* m_cn;
  QString m_filial;
  entmat::TConfiguracaoCTe m_conf;
  int m_versaoAtual = -1;
  bool m_preenchendo = false;
  bool m_mostrandoPagina = false;
  QTabWidget* m_paginas = nullptr;
  QCheckBox *m_obrigatorioOC = nullptr, *m_gerarDocPrev = nullptr;
  QButtonGroup *m_importarOC = nullptr, *m_matNaoCad = nullptr;
  TNumEdit *m_tolPreco = nullptr, *m_tolQtde = nullptr;
  QLineEdit *m_frete = nullptr, *m_codTipoDoc = nullptr;
  TComboLookup* m_mostraTipoDoc = nullptr;
  QTableWidget *m_gridVersoes = nullptr, *m_gridXsd = nullptr;
  QPushButton *m_salvar = nullptr, *m_cancelar = nullptr;
};
