#pragma once
// "Parâmetros gerais": the suite-wide settings in four tabs ("Cadastrais",
// "Cadastrais (Cont.)", "Movimentações" and "Controle de Campos"), with the
// parameter search at the bottom. The values are read and written by
// TParametrosGeraisGravacao; this window shows them, applies the rules of
// its single controls and reports the checks. Closing it discards the
// parameter service's shared instance, so that every cached table is read
// again on next use.
//
// The manager authorisations come from the shell through two hooks set at
// start-up (the save's release and "Senha Alçada" of the product/grade
// junction); without them nothing is authorised.
#include "core/controles/UFrmBasico.h"
#include "registers/parametros/UFDlgListaGruProd.h"
#include "registers/parametros/UParametrosGeraisGravacao.h"
#include <QString>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TClassPesquisaParametro;
class TFrameControleCampos;


class TFCdPaGe : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCdPaGe(QWidget* pai = nullptr);
  ~TFCdPaGe() override;

  using TLiberaParametros = std::function<bool(const QString& chave, bool verificar, QWidget* pai)>;
  using TSenhaAlcada = std::function<bool(QWidget* pai)>;
  static void setLiberaParametros(TLiberaParametros f);
  static void setSenhaAlcada(TSenhaAlcada f);

  void PCarrega();
  void BtOkClick();
  void BtnProximoClick();
  void BtnAnteriorClick();

  // Rules of single controls.
  void cbLeitorBiometricoChange();
  void chkHabilitaEcomClick();
  void chkUsaProfissionalClick();
  void rdgComissaoProfClick();
  void chkControleAcougueClick();
  void chkAlteraItemABaixarClick();
  void ChkControlaEstoqueLocalizacaoClick();
  void chkMultiLocalProdutoClick();
  void chkProdGradeClick();
  void chkPlanoContasClick();
  void chkNotasVeiculosClick();
  void btnGruposVeiculosClick();
  void cmbParceirosChange();
  void CbPermitirFilialLocalClick();
  void chkCompLoteSerieClick();
  void SenhaLibChange();
  void SenhaLibECFChange();
  void chkUsaIntegCatalogoDigitalClick();
  void chkQuantidadeAdicionalNFeClick();
  void btnLimparCodLocalProdutoClick();
  void VlrBonusExit();
  void edtDiasConsultaExit();
  void cmbParceirosEnter();
  void cmbParceirosExit();
  void edtOperPadraoChange();
  void edtOperPadraoExit();
  void cmbOperPadraoExit();
  void dsPadraoOperDataChange();
  void CodFilialChange();
  void CodFilialExit();
  void DBlcbFilialEnter();
  void DBlcbFilialExit();
  void SenhaLibExit();
  void ResenhaLibExit();
  void SenhaLibECFExit();
  void ReSenhaLibECFExit();
  void chkBloqDataSupSistemaExit();

  bool FTeclaEnter() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;

  QTabWidget* Abas = nullptr;
  TFrameControleCampos* ControleCampos = nullptr;
  QLineEdit* edtPesquisaParametro = nullptr;
  QPushButton *BtOk = nullptr, *BtSair = nullptr, *BtnAnterior = nullptr, *BtnProximo = nullptr;

protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  struct Controles;
  void PMontaCadastrais();
  void PMontaCadastraisCont();
  void PMontaMovimentacoes();
  void PMostra(const TParametrosGerais& p);
  TParametrosGerais FColeta() const;
  TContextoParametrosGerais FContexto();
  void PFoca(const QString& aba, const QString& campo);
  QString FLegendaJuncao() const;
  // The branch field's check: false when it refused the code.
  bool FVerificaFilial();
  void PSenhaExit(bool ecf);
  void PReSenhaExit(bool ecf);
  void PAbaMovimentacoes();

  std::unique_ptr<Controles> c;
  std::unique_ptr<TParametrosGeraisGravacao> m_gravacao;
  std::unique_ptr<TClassPesquisaParametro> m_pesquisa;
  TParametrosGerais m_lido;
  bool m_carregado = false;
  bool m_dataJuncaoAnexada = false;
  bool m_posicionada = false;
  QString m_filialLembrada;
};
