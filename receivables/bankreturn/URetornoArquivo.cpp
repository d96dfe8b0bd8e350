/*
 * Runs the processing of a bank's return, from a file or from a bank service, as one database
 * transaction. FExecuta and FExecutaServico validate the request and give corrida a reading step;
 * corrida normalises the codes, opens the transaction, locks the bank's parameter rows, runs the
 * step and commits or rolls back. The report and the marking of the file come after the commit, so
 * a failure there gives a notice and does not undo the postings. m_bo is created anew by each run
 * and stays available afterwards, which FExecuta relies on to count unposted titles.
 */
#include "receivables/bankreturn/URetornoArquivo.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/bankreturn/UArquivoRetorno.h"
#include "receivables/bankreturn/URetornoCaixa240.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Brings a code to the four-digit form used for comparing, locking and choosing the reader: " 33 "
// becomes "0033". Longer codes are not cut.
QString rtBanco(const QString& codigo) { return codigo.trimmed().rightJustified(4, QLatin1Char('0')); }

// Besides the shared test, looks for the lock wording in the error message, in either case of
// letters, so that a busy row is told apart from other database errors.
bool rtConflito(const EBancoDados& e)
{
  return lqConflitoDeBloqueio(e) || e.mensagem().contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
         e.mensagem().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive);
}

} // namespace

// The banks accepted by FValidaProcessamento. Entries must have four digits, because the code is
// padded by rtBanco before the lookup.
const QStringList& FBancosRetorno()
{
  static const QStringList bancos = {"0001", "0004", "0021", "0033", "0070", "0097", "0104", "0237", "0341",
                                     "0356", "0389", "0399", "0409", "0422", "0745", "0748", "0756"};
  return bancos;
}

// Registers the reader for bank 0104, model 11, unless one is already there, so creating further
// objects does not replace it. The key must have the form that processaRetorno builds.
TRetornoArquivoBO::TRetornoArquivoBO(TConexaoBanco* conexao) : m_conexao(conexao)
{
  if (!FLeitorRetorno(QStringLiteral("0104/11"))) PRegistraLeitorRetorno(QStringLiteral("0104/11"), FProcessaRetornoCaixa240);
}

TRetornoArquivoBO::~TRetornoArquivoBO() = default;

QString TRetornoArquivoBO::FMsgOutraEstacao()
{
  return QString::fromUtf8("O arquivo de retorno deste banco está sendo processado em outra estação.");
}

QString TRetornoArquivoBO::FMsgArquivoNaoMarcado(int titulos)
{
  return QString::fromUtf8("O retorno foi processado, mas %1 título(s) não foram liquidados porque outra estação "
                           "alterava ou usava os mesmos registros (veja o relatório).\nO arquivo não foi marcado como "
                           "processado: processe-o novamente para liquidá-los.")
    .arg(titulos);
}

void TRetornoArquivoBO::avisa(const QString& m) const
{
  if (aviso) aviso(m);
}

// Stops at the first failed check, with one notice for it, and just reads the database. The
// request is not changed: the padded bank code and the default branch are worked out here and
// again in corrida, and both places must follow the same rules.
bool TRetornoArquivoBO::FValidaProcessamento(const TPedidoRetorno& pedido)
{
  if (pedido.CodBanco.trimmed().isEmpty()) {
    avisa(QString::fromUtf8("Código do banco não pode ficar em branco."));
    return false;
  }
  const QString banco = rtBanco(pedido.CodBanco);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM BANCOS WHERE CODBANCO = :CodBanco"));
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(banco);
  q.Open();
  // Both conditions are needed: the bank must be in the fixed list and also be registered in
  // BANCOS.
  if (!FBancosRetorno().contains(banco) || q.Fields(0).AsInteger() == 0) {
    avisa(QString::fromUtf8("Código do banco inválido."));
    return false;
  }
  // Checks just that a path was given. Whether the file can be read is found out later, by
  // processaRetorno inside the run.
  if (pedido.Arquivo.trimmed().isEmpty()) {
    avisa(QString::fromUtf8("Caminho do arquivo inválido."));
    return false;
  }
  q.setSQL(QStringLiteral("SELECT OPLIQDOCREC FROM PARAREC"));
  q.Open();
  if (lqCampo(q, "OPLIQDOCREC").isEmpty()) {
    avisa(QString::fromUtf8("As Liquidações não poderão ser realizadas pois o Tipo de Operação padrão para "
                            "liquidação está em branco.\rPara configurar utilize o menu \"Cadastro -> Parâmetro -> "
                            "Locais\"."));
    return false;
  }
  // Looks for the same branch and bank rows that trava locks later. Without this check a missing
  // configuration would go unnoticed there, as a lock on no rows raises no error.
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM PARAMREM WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco"));
  q.ParamByName(QStringLiteral("CodEmpresa"))
    .setAsString(pedido.CodEmpresa.trimmed().isEmpty() ? EmpresaAtual : pedido.CodEmpresa.trimmed());
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(banco);
  q.Open();
  if (q.Fields(0).AsInteger() == 0) {
    avisa(QString::fromUtf8("Não é possível fazer o processamento deste arquivo .\rOs parâmetros de cobrança para "
                            "este banco não foram encontrados.\rFavor entrar em contato com a ZIV Informática."));
    return false;
  }
  return true;
}

void TRetornoArquivoBO::trava(const TPedidoRetorno& pedido)
{
  // The branch's parameter rows of the bank stay locked until the run ends:
  // a second workstation on the same bank is refused at once.
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM PARAMREM WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco "
                          "WITH LOCK"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(pedido.CodEmpresa);
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(pedido.CodBanco);
  try {
    // The rows are locked as they are fetched, so this empty loop is what takes the locks;
    // stopping before the end could leave some accounts of the bank unlocked.
    for (q.Open(); !q.Eof(); q.Next()) {
    }
  } catch (const EBancoDados& e) {
    // Only a conflict is turned into the "other workstation" message. Any other database error
    // goes on unchanged to the general handlers of corrida.
    if (rtConflito(e)) throw ERetornoBancario(FMsgOutraEstacao());
    throw;
  }
}

// A branch may have several accounts at the bank: the first one with a folder filled in, by agency
// and account, decides for the whole file.
QString TRetornoArquivoBO::caminhoRetorno(const TPedidoRetorno& pedido)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CAMINHORETORNO FROM PARAMREM WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = "
                          ":CodBanco AND CAMINHORETORNO IS NOT NULL AND CAMINHORETORNO <> '' ORDER BY AGENCIA, CONTA"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(pedido.CodEmpresa);
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(pedido.CodBanco);
  q.Open();
  return lqCampo(q, "CAMINHORETORNO");
}

// The reading step for files. It runs inside the transaction of corrida and needs the m_bo created
// there; a false result makes corrida roll everything back.
bool TRetornoArquivoBO::processaRetorno(const TPedidoRetorno& pedido, int modelo)
{
  TArquivoRetorno arquivo;
  QString erro;
  if (!TArquivoRetorno::FCarrega(pedido.Arquivo, arquivo, &erro)) {
    avisa(erro);
    return false;
  }
  // Bank 0104 has one reader per model, so model 11 gives the key "0104/11". For other banks the
  // code alone is the key, such as "0341".
  const QString chave =
    pedido.CodBanco == QLatin1String("0104") ? QStringLiteral("0104/") + QString::number(modelo) : pedido.CodBanco;
  const TLeitorRetorno* leitor = FLeitorRetorno(chave);
  if (!leitor) {
    avisa(QString::fromUtf8("Retorno não implementado no sistema"));
    return false;
  }
  // The callbacks test the object's handlers when they are called, so an unset handler is simply
  // skipped. An account not found is the exception: without its own handler the message goes out
  // as an ordinary notice.
  TContextoRetorno ctx{*m_bo, arquivo, pedido.CodBanco, pedido.CodEmpresa, modelo, {}, {}};
  const int total = arquivo.Quantidade();
  ctx.progresso = [this, total](int linha) {
    if (progresso) progresso(linha, total);
  };
  ctx.aviso = [this](const QString& m) { avisa(m); };
  ctx.recusaBanco = [this] {
    if (bancoRecusado) bancoRecusado();
  };
  ctx.contaNaoLocalizada = [this](const QString& m) {
    if (contaNaoLocalizada) contaNaoLocalizada(m);
    else avisa(m);
  };
  return (*leitor)(ctx);
}

// True means the run was committed, even if titles were left pending or the file could not be
// marked; false means that nothing was committed.
bool TRetornoArquivoBO::FExecuta(const TPedidoRetorno& original)
{
  if (!FValidaProcessamento(original)) return false;
  TPedidoRetorno pedido = original;
  QString pasta;
  // The model is read inside the lambda because m_bo for this run exists only after corrida has
  // created and started it. Reading it before the call would use the previous run's object, or
  // none.
  if (!corrida(pedido, [this](TPedidoRetorno& p) { return processaRetorno(p, m_bo->Dm1().ModeloParamRem); }, &pasta))
    return false;
  // A title left unposted because of another workstation is posted by
  // running the file again: the file is not marked until nothing is left.
  if (const int pendentes = m_bo->TitulosNaoGravados(); pendentes > 0) {
    avisa(FMsgArquivoNaoMarcado(pendentes));
    return true;
  }
  QString erro;
  if (!PMarcaArquivoProcessado(pedido.Arquivo, pasta, &erro))
    avisa(QString::fromUtf8("O retorno foi processado, mas o arquivo não pôde ser marcado como processado:\n") + erro);
  return true;
}

bool TRetornoArquivoBO::FExecutaServico(const TPedidoRetorno& original, const TFiltroServicoRetorno& filtro)
{
  TPedidoRetorno pedido = original;
  pedido.Arquivo = QStringLiteral("-");   // no file on this tab
  if (!FValidaProcessamento(pedido)) return false;
  return corrida(pedido, [&](TPedidoRetorno& p) {
    // Bank 0097 has a service entry of its own; the others share the one under "*".
    const TServicoRetorno* servico = FServicoRetorno(p.CodBanco == QLatin1String("0097") ? p.CodBanco : QStringLiteral("*"));
    if (!servico) {
      avisa(QString::fromUtf8("A consulta de boletos pelo serviço do banco não está disponível neste sistema."));
      return false;
    }
    // Works on a copy in which branch and bank are replaced by the normalised ones of the run, so
    // the service uses the same rows that were locked.
    TFiltroServicoRetorno f = filtro;
    f.codEmpresa = p.CodEmpresa;
    f.codBanco = p.CodBanco;
    f.aviso = [this](const QString& m) { avisa(m); };
    f.contaNaoLocalizada = [this](const QString& m) {
      if (contaNaoLocalizada) contaNaoLocalizada(m);
      else avisa(m);
    };
    f.progresso = [this](int atual, int total) {
      if (progresso) progresso(atual, total);
    };
    return (*servico)(*m_bo, f);
  }, nullptr);
}

// Common frame of both kinds of run. `leitura` does the reading and posting, and false from it
// means the user was already told, so the rollback is silent. `pastaProcessados` may be null, as
// in the service run, which has no file to move.
bool TRetornoArquivoBO::corrida(TPedidoRetorno& pedido, const std::function<bool(TPedidoRetorno&)>& leitura,
                                QString* pastaProcessados)
{
  pedido.CodBanco = rtBanco(pedido.CodBanco);
  pedido.CodEmpresa = pedido.CodEmpresa.trimmed().isEmpty() ? EmpresaAtual : pedido.CodEmpresa.trimmed();
  m_bo = std::make_unique<TProcessaRetornoBO>(m_conexao);
  m_bo->EsperaEntreTentativas = esperaEntreTentativas;

  // Cancels the processing first, then rolls back if a transaction is still open. An error from
  // the rollback is swallowed so that the message about the original failure still reaches the
  // user.
  const auto desfaz = [this] {
    m_bo->PCancelaProcessamento();
    if (m_conexao->emTransacao()) {
      try {
        m_conexao->cancelar();
      } catch (...) {
      }
    }
  };
  try {
    // The run owns its transaction: it must not mix with work left open here.
    if (m_conexao->emTransacao())
      throw ERetornoBancario(QString::fromUtf8("Já existe uma transação ativa nesta conexão."));
    // Without waiting, a row held by another workstation raises a conflict at once instead of
    // blocking this one; trava depends on this to refuse a second run immediately.
    TTransactionDesc semEspera;
    semEspera.SemEspera = true;
    m_conexao->iniciarTransacao(semEspera);
    // The lock comes before PIniciaProcessamento, so a refused workstation has not started any
    // processing.
    trava(pedido);
    TInicioRetorno inicio;
    inicio.CodEmpresa = pedido.CodEmpresa;
    inicio.CodBanco = pedido.CodBanco;
    inicio.DataMovimento = pedido.DataMovimento;
    inicio.Usuario = pedido.Usuario;
    inicio.TransacaoDaCorrida = true;
    m_bo->PIniciaProcessamento(inicio);
    if (pastaProcessados) *pastaProcessados = caminhoRetorno(pedido);
    if (!leitura(pedido)) {
      desfaz();
      return false;
    }
    // Finishing belongs to the transaction: if it throws, the handlers below still roll back all
    // that was read and posted.
    m_bo->PFinalizaProcessamento();
    m_conexao->confirmar();
  } catch (const ERetornoBancario& e) {
    // These messages are already worded for the user and are shown as they are; the handlers below
    // add a general prefix to theirs.
    desfaz();
    avisa(e.mensagem());
    return false;
  } catch (const EErro& e) {
    desfaz();
    avisa(QStringLiteral("Erro no processamento do arquivo retorno.\n") + e.mensagem());
    return false;
  } catch (const std::exception& e) {
    desfaz();
    avisa(QStringLiteral("Erro no processamento do arquivo retorno.\n") + QString::fromLocal8Bit(e.what()));
    return false;
  }

  avisa(QStringLiteral("Processamento do arquivo retorno finalizado."));
  // The run is already committed here, so an EErro from the report is shown and the result stays
  // true.
  if (relatorio) {
    try {
      relatorio(*m_bo);
    } catch (const EErro& e) {
      avisa(e.mensagem());
    }
  }
  return true;
}

// Works in two steps: the file is rewritten with the mark in front, then moved to the folder. If
// the second step fails the result is false, but the file already carries the mark in its old
// place.
bool TRetornoArquivoBO::PMarcaArquivoProcessado(const QString& arquivo, const QString& pasta, QString* erro,
                                                QString* destino)
{
  const auto falha = [erro](const QString& m) {
    if (erro) *erro = m;
    return false;
  };
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    return falha(QString::fromUtf8("Arquivo não foi localizado no diretório: ") + arquivo);
  const QByteArray dados = f.readAll();
  f.close();
  // QSaveFile writes to a temporary file and replaces the original on commit, so a failed write
  // leaves the return file as it was.
  QSaveFile marcado(arquivo);
  if (!marcado.open(QIODevice::WriteOnly) || marcado.write(kMarcaArquivoProcessado.toLatin1() + dados) < 0 ||
      !marcado.commit())
    return falha(marcado.errorString());
  // Set before the move, so that the caller knows where the marked file is even if the move fails.
  if (destino) *destino = arquivo;

  const QString folder = pasta.trimmed();
  if (folder.isEmpty()) return true;
  const QDir dir(folder);
  if (!dir.exists()) return falha(QString::fromUtf8("A pasta de arquivos processados não existe: ") + folder);
  // Only the file's own name counts, never a folder of its path.
  const QString nome = QFileInfo(arquivo).fileName().right(12) + QStringLiteral("Processado");
  QString alvo = dir.filePath(nome);
  // Different files can end in the same 12 characters, so a taken name gets "_2", then "_3", until
  // a free one is found, and an earlier file is not overwritten.
  for (int n = 2; QFileInfo::exists(alvo); ++n) alvo = dir.filePath(nome + QLatin1Char('_') + QString::number(n));
  // If renaming fails the file is copied instead, and the source is removed only after the copy
  // succeeded.
  if (!QFile::rename(arquivo, alvo)) {
    if (!QFile::copy(arquivo, alvo)) return falha(QString::fromUtf8("Não foi possível mover o arquivo para ") + alvo);
    QFile::remove(arquivo);
  }
  if (destino) *destino = alvo;
  return true;
}
