#pragma once
// "Ficha Cadastral": the customer credit file (FICHACADASTRAL) included,
// altered, excluded and searched; one window at a time, an MDI child opened
// by the customer register (rights key "FFichaCadastral"), which also uses
// its entry points to show a customer's file or start one pre-filled.
//
// Operations: "I" inclusion, "A" alteration, "E" deletion, "P" search, empty
// when idle. Pages "Cliente", "Referência / Cônjuge" (sub-pages "Referências"
// and "Cônjuge do Cliente"), "Devedor Solidário/Aposentadoria" (sub-pages
// "Dados do Devedor Solidário" and "Referências") and "Observação", walked by
// the step buttons. The checks of "&OK" (FValidaDados) run in a fixed order;
// each field check also runs when its field is left with Enter. Saving goes
// through TGravacaoFichaCadastral (one transaction with the customer it
// creates or updates); after a save the file can be previewed or printed
// ("FICHA DO CLIENTE").
#include "core/controles/UFrmBasico.h"
#include "parties/fichacadastral/UFichaCadastral.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QWidget;

class TFFichaCadastral : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFFichaCadastral(QWidget* pai = nullptr);
  ~TFFichaCadastral() override;

  // Entry points of the customer register.
  void PLimpaCampos();
  void PMostraFichaCliente(const QString& cpfCnpj, const QString& codCliente);
  void PIncluiFichaCliente(const QString& codCliente, const QString& nome, const QString& cpfCnpj,
                           const QString& endereco, const QString& numero, const QString& bairro, const QString& estado,
                           const QString& codCidade, const QString& cep, const QString& telefone, const QString& celular,
                           const QString& email);
  void PDefineChamadaCliente(bool chamada) { m_chamadaPeloCliente = chamada; }
  bool CGCCPFCLIExit2();

  // The checks of "&OK", in their order; true when the file may be saved.
  virtual bool FValidaDados();

  const QString& Operacao() const { return m_operacao; }
  bool FichaCarregada() const { return m_fichaCarregada; }
  QString statusTexto(int painel) const;
  // The file as shown (its stored columns).
  const TFichaCadastral& ficha() const { return m_ficha; }

public slots:
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void PesquisarClick();
  void btOkClick();
  void btCancelClick();
  void btnImprimiFichaClick();
  void ProxPassoClick();
  void AntPassoClick();
  void BtIniciaPesqClick();
  void VoltarClick();

protected:
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF8() override;
  bool FTeclaEsc() override;
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  // Building the window.
  void PCriaTela();
  QWidget* PCriaPaginaCliente();
  QWidget* PCriaReferenciasCliente();
  QWidget* PCriaConjuge();
  QWidget* PCriaDevedor();
  QWidget* PCriaReferenciasDevedor();
  QLineEdit* novoEdit(const QString& nome, int tamanho);
  QComboBox* novoCombo(const QString& nome, const QStringList& itens = {});
  QGroupBox* novoGrupo(const QString& nome, const QString& titulo, const QString& coluna, const QStringList& textos,
                       const QStringList& codigos);
  void PConfiguraCampos();
  void PLeParametros();

  // Operations.
  void PIniciaOperacao();
  void PCancelaOperacao();
  void PExcluiFicha();
  void PNovaFicha();
  void PHabilitaBotoes(bool habilita);
  void PHabilitaBotoesAcesso();
  void PHabilitaTelefones(bool habilita);
  void PTrataCampos(bool habilita);
  void PModoPesquisa(bool pesquisa);
  void PHabilitaPassos();
  void PPagina(int pagina, int subPagina = 0);
  void PAtribuiCampos(const TFichaCadastral& f);
  void PColetaCampos();
  void PesqClienteEnter();
  void PEscolheFichaPesquisa();
  void PStatus(const QString& painel0, const QString& painel1 = {});
  QString FNivelAcessoTela() const;

  // Checks and the customer link.
  bool NomeCliExit2();
  bool PMascaraCpf(bool* continuar);
  bool FValidaDataEdit(QLineEdit* edit, int pagina, int subPagina);
  bool FDataMesAno(QLineEdit* edit, int pagina, int subPagina, const QString& mensagemFutura,
                   const QString& mensagemInvalida);
  bool MesResCliExit2();
  bool DataAdmissaoExit2();
  bool TempoContaCliExit2();
  bool TempoContaDevExit2();
  struct TDocumentoTerceiro;
  bool FValidaDocumentoTerceiro(const TDocumentoTerceiro& d);
  bool CNPJEMPExit2();
  bool CPFCONExit2();
  bool CNPJEMPCONExit2();
  bool CPFDEVExit2();
  bool FValidaEstado(QLineEdit* estado, QComboBox* cidades, const QString& mensagemVazia, bool abreLista);
  void PPegaDadosCliente(const QVariantMap& cliente);
  void PRecarregaCidades(QComboBox* combo, const QString& estado);
  void PDefineCidade(QComboBox* combo, const QString& codigo);
  QString FCidade(QComboBox* combo) const;
  void PImprimeFicha(const QString& codCliente, bool visualizar);

  // Entry aids.
  bool FFiltraTecla(QObject* alvo, QKeyEvent* e);
  void PTeclaLetra(QLineEdit* letra, QComboBox* combo, const QString& validas, const QString& aviso, QKeyEvent* e,
                   bool* consumir);
  void PSaidaLetra(QLineEdit* letra, QComboBox* combo);
  void PAoSairCampo(QWidget* campo);
  void PAoEntrarCampo(QWidget* campo);

  QWidget* w(const QString& nome) const;
  QLineEdit* ed(const QString& nome) const;
  QComboBox* cb(const QString& nome) const;
  int FIndiceGrupo(const QString& coluna) const;
  void PDefineGrupo(const QString& coluna, int indice);

  struct TGrupoFicha {
    QGroupBox* caixa = nullptr;
    QButtonGroup* grupo = nullptr;
    QStringList codigos;
  };
  QHash<QString, TGrupoFicha> m_grupos;      // by column
  QHash<QString, QWidget*> m_porNome;        // every named control
  QList<QWidget*> m_camposDados;             // the data controls
  QStringList m_telefones;                   // the nine phone edits

  QTabWidget* m_paginas = nullptr;
  QTabWidget* m_subReferencias = nullptr;
  QTabWidget* m_subDevedor = nullptr;
  QTableWidget* m_grade = nullptr;
  QWidget* m_painelPesquisa = nullptr;
  QWidget* m_painelBotoes = nullptr;
  QWidget* m_linhaCodigo = nullptr;          // "Código" with the code entry
  QStatusBar* m_barra = nullptr;
  QLabel* m_painel0 = nullptr;
  QLabel* m_painel1 = nullptr;
  QPlainTextEdit* m_observacao = nullptr;

  QString m_operacao;
  bool m_fichaCarregada = false;
  bool m_validandoOk = false;
  bool m_camposHabilitados = true;
  bool m_pesquisaCancelada = false;
  bool m_chamadaPeloCliente = false;
  bool m_editando = false;
  bool m_posicionada = false;                   // the file row is being edited or appended
  QString m_cpfCnpjAnterior;
  TFichaCadastral m_ficha;
  QList<TFichaCadastral> m_resultado;        // the search's rows
  QString m_bloqCgcInvCli, m_bloqueiaCpfCgc;
  QStringList m_estados;
};
