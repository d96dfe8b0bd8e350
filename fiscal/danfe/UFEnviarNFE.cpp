#include "UFEnviarNFE.h"
#include "UEmissaoDanfe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include "ui_UFEnviarNFE.h"
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<TfEnviarNFE>& fen_instancia()
{
  static QPointer<TfEnviarNFE> janela;
  return janela;
}

// Removes a file the run wrote, however the run ends.
struct fen_Apaga {
  QString caminho;
  ~fen_Apaga()
  {
    if (!caminho.isEmpty()) QFile::remove(caminho);
  }
};

} // namespace

TfEnviarNFE* TfEnviarNFE::instancia()
{
  if (!fen_instancia()) fen_instancia() = new TfEnviarNFE;
  return fen_instancia();
}

TfEnviarNFE* TfEnviarNFE::instanciaExistente() { return fen_instancia(); }

TfEnviarNFE::TfEnviarNFE(QWidget* pai) : QDialog(pai), ui(std::make_unique<Ui::TfEnviarNFE>())
{
  ui->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(340, 173);
  ui->LbMensagem->clear();
  ui->ImgFundo->setVisible(SistemaAtual != QLatin1String("MXT"));
  ui->lblFechar->setVisible(true);
  if (QScreen* tela = QGuiApplication::primaryScreen()) move(tela->availableGeometry().center() - rect().center());
  // The waits of the NF-e processing show their countdown here and ask whether to stop.
  TEstadoProcessoNFe& e = TProcessoNFe::estado();
  e.mostrarContagem = [](const QString& texto) { TfEnviarNFE::PExibeMensagem(texto, true); };
  TProcessoNFe::PRegistrarConsultaAbandono([] { return fen_instancia() && fen_instancia()->FSaiu(); });
}

TfEnviarNFE::~TfEnviarNFE()
{
  TProcessoNFe::estado().mostrarContagem = nullptr;
  TProcessoNFe::PRegistrarConsultaAbandono({});
}

void TfEnviarNFE::PMensagem(const QString& texto)
{
  ui->LbMensagem->setText(texto);
  QCoreApplication::processEvents();
}

void TfEnviarNFE::PExibeMensagem(const QString& texto, bool somenteMensagem)
{
  TfEnviarNFE* f = instancia();
  f->FSomenteMensagem = somenteMensagem;
  f->show();
  f->ui->Progresso->setValue(0);
  f->PMensagem(texto);
}

bool TfEnviarNFE::FRejeicaoCadastrada(const QString& texto) const
{
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.setSQL(QStringLiteral("SELECT MENSAGEMAMIGAVEL FROM MENSAGENSNFE WHERE MENSAGEMAMIGAVEL IS NOT NULL"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    // A blank kept message would match every text, a failed connection included.
    const QString mensagem = q.Fields(0).AsString();
    if (!mensagem.trimmed().isEmpty() && texto.contains(mensagem)) return true;
  }
  return false;
}

void TfEnviarNFE::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) return;
  if (evento->key() == Qt::Key_Escape) {
    if (!ui->lblFechar->isHidden()) {
      if (!FSair) {
        ui->lblFechar->setText(QStringLiteral("Encerrando..."));
        QCoreApplication::processEvents();
      }
      FSair = true;
    }
    return;
  }
  QDialog::keyPressEvent(evento);
}

bool TfEnviarNFE::FGeraDanfeEnviaEmail(bool enviaEmail, bool imprimeDanfe, bool impressaoDireta, int copias)
{
  m_erroDanfe.clear();
  bool resultado = false;
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  const QString filial = m_filial.trimmed().isEmpty() ? EmpresaAtual : m_filial;
  try {
    const auto para = nfe::linha(cn, QStringLiteral("SELECT ENVIOPDF FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
                                 {{QStringLiteral("PCODEMPRESA"), filial}});
    const bool envioPdf = !para.vazia && para.texto.trimmed() == QLatin1String("S");
    const auto nota = nfe::linha(cn,
                                 QStringLiteral("SELECT CODOPER FROM NFSAIDC WHERE CODEMPRESA = :PCODEMPRESA AND "
                                                "NUMNF = :PNUMNF AND SERIE = :PSERIE"),
                                 {{QStringLiteral("PCODEMPRESA"), filial},
                                  {QStringLiteral("PNUMNF"), FNumNF},
                                  {QStringLiteral("PSERIE"), FSerie}});
    if (nota.vazia)
      throw EErro(QStringLiteral("Nota Fiscal ") + FNumNF +
                  QStringLiteral(" não encontrada na base de dados para geração do DANFE."));
    const QString tipoAjuste = TClassGerarXmlNfe::FTipoAjusteOperacao(cn, nota.texto.trimmed());
    const bool ajuste = tipoAjuste == QLatin1String("1") || tipoAjuste == QLatin1String("2");
    // The PDF is named from the number; it goes whatever happens.
    fen_Apaga pdf{danfe::FArquivoPdfDanfe(cn, filial, FNumNF)};
    TConsulta q(cn);
    const auto danfe = [&](bool imprimir) {
      fen_Apaga xml;
      TClassGerarXmlNfe::PGerarArquivoDanfe(q, filial, FNumNF, FSerie, xml.caminho);
      danfe::FEmitirDanfe(cn, filial, xml.caminho, filial, FNumNF, FSerie, imprimir, ajuste, impressaoDireta, copias);
    };
    if (imprimeDanfe) {
      PMensagem(QStringLiteral("Gerando DANFE."));
      danfe(true);
      TClassGerarXmlNfe::PMarcarDanfeImpresso(cn, q, filial, FNumNF, FSerie);
      resultado = true;
    }
    if (enviaEmail) {
      if (!imprimeDanfe && envioPdf) danfe(false);
      fen_Apaga distribuicao;
      TClassGerarXmlNfe::PGerarArquivoDistribuicao(q, filial, FNumNF, FSerie, distribuicao.caminho);
      PMensagem(QStringLiteral("Enviando e-mail."));
      // A mail that did not go is a failure of the run, not a success.
      if (!TClassGerarXmlNfe::FEnviarEmailNFe(cn, filial, FNumNF, FSerie, distribuicao.caminho, false, false))
        throw EErro(QStringLiteral("O e-mail da Nota Fiscal ") + FNumNF + QStringLiteral(" não foi enviado."));
      resultado = true;
    }
  } catch (const EErro& e) {
    m_erroDanfe = e.mensagem();
    return false;
  }
  return resultado;
}
