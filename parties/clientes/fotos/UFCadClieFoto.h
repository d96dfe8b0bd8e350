#pragma once
// "Cadastro de Fotos do Cliente": the photos of the customer shown in the
// customer register, one at a time, with their position ("2 / 5"); a photo
// added from a JPEG or bitmap file, the shown one deleted, or opened by the
// desktop's program for its kind through a file of a temporary folder of this
// user. Opened modally by the register's photo button, whose operation letter
// and rights decide what the buttons allow.
#include "core/controles/UFrmBasico.h"
#include "parties/clientes/fotos/UFotosClienteDao.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTemporaryDir;

class TFCadClieFoto : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCadClieFoto(QWidget* pai = nullptr);
  ~TFCadClieFoto() override;

  // The customer and the register's operation letter ("I", "A", "C" ...).
  void setCliente(const QString& codigo, const QString& nome, const QString& operacao);
  const QString& OperacaoCliente() const { return m_operacaoCliente; }
  int QtdeFotos() const { return static_cast<int>(m_fotos.size()); }
  int PosicaoFoto() const { return m_posicao; }
  // The number (SEQUENCIA) of the photo shown; 0 when none.
  int SequenciaFoto() const { return m_sequenciaFoto; }
  // Whether a picture is on display (a stored photo or a file chosen).
  bool TemImagem() const { return !m_imagem.isEmpty(); }
  // The file of the last Visualizar (empty when none was written).
  const QString& ArquivoTemp() const { return m_arquivoTemp; }

  void ConsultarImagem();
  void CarregarImagem();
  void CarregarImagemAnterior();
  void CarregarProximaImagem();
  void EscolherImagem();
  void GravarImagem();
  // `peloBotao`: asked by the Exclusão button (not F4 elsewhere).
  void ExcluirImagem(bool peloBotao);
  void VisualizarImagem();
  void ApagarImagemTmp();
  void Cancelar();
  void Sair();
  void HabilitarOpcao();
  void HabilitarAntProx(int qtde);

protected:
  bool FTeclaF2() override;
  bool FTeclaF4() override;
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;

private:
  void PMostraImagem(const QByteArray& bytes);
  void PMostraIndice();
  QString FNivelCadClie() const;

  QString m_codigo;
  QString m_operacaoCliente;
  QList<TFotoCliente> m_fotos;
  int m_posicao = 0;
  int m_sequenciaFoto = 0;
  QByteArray m_imagem;
  std::unique_ptr<QTemporaryDir> m_diretorioTemp;
  QString m_arquivoTemp;

  QLabel* imgImagemCliente;
  QLineEdit* edtCodCliente;
  QLineEdit* edtMostrarCliente;
  QPushButton *btnVisualizar, *btnGravar, *btnCancelar, *btnSair, *btnAjuda, *btnIncluir, *btnExcluir, *btnAnterior,
    *btnProximo;
  QLabel* pnlIndice;
};
