#include "fiscal/sinc/UEnvioEmailController.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/email/UConfigMailIni.h"
#include "core/email/UEmailSender.h"
#include "core/log/ULogArquivo.h"
#include "core/sessao/UFiliaisDao.h"
#include "fiscal/sinc/URecepcaoNFService.h"
#include "params/UParanf.h"
#include "params/UParanfDao.h"
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <zip.h>

std::pair<QDate, QDate> TEnvioEmailController::PGerarDatas(int tipoEnvio, int intervaloDias, const QDate& ultimoEnvio,
                                                           const QDate& hoje)
{
  const QDate zero = FDataZero();
  const QDate ultimo = ultimoEnvio.isValid() ? ultimoEnvio : zero;
  if (tipoEnvio == 0) {
    if (ultimo < hoje && hoje.day() >= intervaloDias && hoje.month() != ultimo.month()) {
      const QDate inicio = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
      return {inicio, inicio.addDays(inicio.daysInMonth() - 1)};
    }
    return {zero, zero};
  }
  if (tipoEnvio == 1) {
    const QDate fim = ultimo.addDays(intervaloDias - 1);
    const QDate ontem = hoje.addDays(-1);
    if (fim <= ontem) return {ultimo, ontem};
  }
  return {zero, zero};
}

QStringList TEnvioEmailController::FListaEmails(const QString& texto)
{
  QStringList lista;
  QString atual;
  bool aspas = false;
  const auto fecha = [&] {
    const QString t = atual.trimmed();
    if (!t.isEmpty()) lista << t;
    atual.clear();
  };
  for (const QChar c : texto) {
    if (c == QLatin1Char('"')) aspas = !aspas;
    else if (c == QLatin1Char(';') || (!aspas && c.isSpace())) fecha();
    else atual += c;
  }
  fecha();
  return lista;
}

QString TEnvioEmailController::FNomeArquivoZip(const QString& pasta, const QString& proposto, const QString& tipo,
                                               const QString& cnpj)
{
  const QDir dir(pasta);
  if (!QFileInfo::exists(dir.filePath(proposto))) return proposto;
  for (int n = 1;; ++n) {
    const QString nome = QStringLiteral("XMLS_%1_%2 (%3).zip").arg(cnpj, tipo).arg(n);
    if (!QFileInfo::exists(dir.filePath(nome))) return nome;
  }
}

// ---- the run ---------------------------------------------------------------

namespace {

const QString kRemetenteEnvioXML = QStringLiteral("TEnvioEmailController");
const QString kDataCurtaEnvioXML = QStringLiteral("dd/MM/yyyy");

QString mensagemEnvioXML(const std::exception& e)
{
  const auto* ee = dynamic_cast<const EErro*>(&e);
  return ee ? ee->mensagem() : QString::fromUtf8(e.what());
}

} // namespace

TEnvioEmailController::TEnvioEmailController(TConexaoBanco* conexao, const QString& codEmpresa, const QString& usuario)
  : m_conexao(conexao), m_codEmpresa(codEmpresa), m_usuario(usuario), m_hoje([] { return QDate::currentDate(); })
{
}

void TEnvioEmailController::info(const QString& m) const { FLogArquivo()->info(kRemetenteEnvioXML, m); }
void TEnvioEmailController::alerta(const QString& m) const { FLogArquivo()->alerta(kRemetenteEnvioXML, m); }
void TEnvioEmailController::erro(const QString& m) const { FLogArquivo()->erro(kRemetenteEnvioXML, m); }

TEnvioEmailController* TEnvioEmailController::get(TConexaoBanco* conexao, const QString& codEmpresa,
                                                  const QString& usuario)
{
  static TEnvioEmailController unico(conexao, codEmpresa, usuario);
  return &unico;
}

bool TEnvioEmailController::FExecutar()
{
  // Another run of this branch is under way: this one ends at once.
  if (FEmProcessamento()) return false;
  // Another run took the flag since it was read, or it could not be taken:
  // without it this run would not be kept apart from another, so it ends.
  if (!FAtualizarEmProcessamento(QStringLiteral("S"))) return false;
  bool enviado = false;
  try {
    // Read only now that the flag is ours, so that a run finished a moment
    // ago is seen with its new last run.
    TConfgEnvioEmail cfg = PCarregarConfiguracao();
    const QString ambiente = PBuscarTipoAmbiente();
    const QString cnpj = PBuscarCnpj();
    if (FValidarDados(cfg)) {
      m_pasta = FPastaPrograma() + QStringLiteral("tmp_xml_") + m_codEmpresa;
      const QStringList destinatarios = FListaEmails(cfg.EmailDestinatarios);
      const struct {
        bool configurado;
        const char* entrada;
        const char* tipo;
      } tipos[] = {{cfg.TpNfe, "Entrei em NFE.", "NF_E"},
                   {cfg.TpNfce, "Entrei em NFCe.", "NFC_E"},
                   {cfg.TpNfse, "Entrei em NFSe.", "NFS_E"}};
      enviado = true;
      try {
        for (const auto& t : tipos) {
          if (!t.configurado) continue;
          info(QString::fromUtf8(t.entrada));
          if (!FEnviarXMLs(cfg, cnpj, QString::fromLatin1(t.tipo), ambiente, destinatarios)) enviado = false;
        }
      } catch (...) {
        enviado = false;
        if (QDir(m_pasta).exists()) QDir(m_pasta).removeRecursively();
        throw;
      }
      if (QDir(m_pasta).exists()) {
        PLimparDiretorio(m_pasta);
        QDir().rmdir(m_pasta);
      }
    }
  } catch (...) {
    PLiberarProcessamento(false);
    throw;
  }
  return PLiberarProcessamento(enviado);
}

bool TEnvioEmailController::FEmProcessamento()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT ENVXML_EMPROCESSAMENTO FROM FILIAIS WHERE CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(m_codEmpresa);
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsString() == QLatin1String("S");
}

bool TEnvioEmailController::FAtualizarEmProcessamento(const QString& valor, bool* falhou)
{
  if (falhou) *falhou = false;
  try {
    // Changes the row only when it holds another value: two runs setting
    // "S" at once see one of them change it.
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE FILIAIS SET ENVXML_EMPROCESSAMENTO = :EMPROCESSAMENTO WHERE CODEMPRESA = :CODEMPRESA "
                            "AND COALESCE(ENVXML_EMPROCESSAMENTO, 'N') <> :EMPROCESSAMENTO"));
    q.ParamByName(QStringLiteral("EMPROCESSAMENTO")).setAsString(valor);
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(m_codEmpresa);
    q.ExecSQL();
    return q.RowsAffected() == 1;
  } catch (const EErro& e) {
    // Another run changing the row at the same moment has it.
    erro(QStringLiteral("Erro ao atualizar registro em processamento. Motivo:") + e.mensagem());
    if (falhou) *falhou = true;
    return false;
  }
}

bool TEnvioEmailController::FAtualizarUltimoEnvio()
{
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE FILIAIS SET ENVXML_DATA_ULT_DISPARO = :DTDISPARO, ENVXML_USUARIO_DISPARO = "
                            ":USERDISPARO, ENVXML_EMPROCESSAMENTO = :EMPROCESSAMENTO WHERE CODEMPRESA = :CODEMPRESA"));
    q.ParamByName(QStringLiteral("DTDISPARO")).setAsDateTime(QDateTime(m_hoje(), QTime(0, 0)));
    q.ParamByName(QStringLiteral("USERDISPARO")).setAsString(m_usuario);
    q.ParamByName(QStringLiteral("EMPROCESSAMENTO")).setAsString(QStringLiteral("N"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(m_codEmpresa);
    q.ExecSQL();
    return q.RowsAffected() == 1;
  } catch (const EErro& e) {
    erro(QStringLiteral("Erro ao atualizar último Envio. Motivo:") + e.mensagem());
    return false;
  }
}

bool TEnvioEmailController::PLiberarProcessamento(bool registrarEnvio)
{
  if (registrarEnvio && FAtualizarUltimoEnvio()) return true;
  // A flag left taken would keep every later run of the branch from
  // starting: it is given back even when the record could not be written,
  // and once more when that statement failed (a connection dropped during
  // the run is forgotten by the failed statement and opened again by the next).
  bool falhou = false;
  FAtualizarEmProcessamento(QStringLiteral("N"), &falhou);
  if (falhou) FAtualizarEmProcessamento(QStringLiteral("N"));
  return false;
}

TConfgEnvioEmail TEnvioEmailController::PCarregarConfiguracao()
{
  TConfgEnvioEmail cfg;
  cfg.CodEmpresa = m_codEmpresa;
  cfg.Usuario = m_usuario;
  const std::unique_ptr<TParanf> p = TParanfDao(m_conexao).Buscar();
  if (!p) return cfg;
  cfg.Ativo = p->GetEnvXML_Ativo() == 1;
  cfg.CodEmpresas = p->GetEnvXML_CodEmpresas();
  cfg.IntervaloDias = p->GetEnvXML_IntervaloDias();
  cfg.TipoEnvio = p->GetEnvXML_TipoEnvio();
  cfg.TpNfe = p->GetEnvXML_TpNfe() == 1;
  cfg.TpNfce = p->GetEnvXML_TpNfce() == 1;
  cfg.TpNfse = p->GetEnvXML_TpNfse() == 1;
  cfg.EmailDestinatarios = p->GetEnvXML_EmailDestinatarios();
  cfg.DataUltimoEnvio = FDataUltimoEnvio();
  return cfg;
}

QDate TEnvioEmailController::FDataUltimoEnvio()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT ENVXML_DATA_ULT_DISPARO FROM FILIAIS WHERE CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(m_codEmpresa);
  q.Open();
  return q.IsEmpty() ? QDate() : q.Fields(0).AsDateTime().date();
}

QString TEnvioEmailController::PBuscarTipoAmbiente()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT TIPOAMBIENTE FROM PARANFE WHERE CODEMPRESA = :PCodEmpresa"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(m_codEmpresa);
  q.Open();
  const bool homologacao = !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("2");
  return homologacao ? QStringLiteral("HOMOLOGACAO") : QStringLiteral("PRODUCAO");
}

QString TEnvioEmailController::PBuscarCnpj()
{
  if (m_codEmpresa.trimmed().isEmpty()) return {};
  return TFiliaisDao(m_conexao).BuscaCnpj(m_codEmpresa);
}

bool TEnvioEmailController::FUsuarioDisparaEnvio()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT DISPARAENVIOXML FROM CADUSUA WHERE USUARIO = :PUSUARIO"));
  q.ParamByName(QStringLiteral("PUSUARIO")).setAsString(m_usuario);
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
}

bool TEnvioEmailController::FEnvioPorMAPI(const QString& arquivoIni)
{
  if (!QFile::exists(arquivoIni)) return false;
  const TIniArquivo ini(arquivoIni);
  bool ok = false;
  const int opcao = ini.ReadString(QStringLiteral("Email"), QStringLiteral("OpcaoEnvio"), QStringLiteral("0")).trimmed().toInt(&ok);
  return ok && opcao == 1;
}

void TEnvioEmailController::PCalcularPeriodo(TConfgEnvioEmail& cfg)
{
  const auto [inicio, fim] = PGerarDatas(cfg.TipoEnvio, cfg.IntervaloDias, cfg.DataUltimoEnvio, m_hoje());
  cfg.DataInicial = inicio.toString(kDataCurtaEnvioXML);
  cfg.DataFinal = fim.toString(kDataCurtaEnvioXML);
  info(QStringLiteral("Período Calculado:") + cfg.DataInicial + QStringLiteral(" - ") + cfg.DataFinal);
}

bool TEnvioEmailController::FValidarDados(TConfgEnvioEmail& cfg)
{
  if (m_codEmpresa.isEmpty() || !cfg.CodEmpresas.contains(m_codEmpresa)) return false;
  if (!FUsuarioDisparaEnvio()) return false;
  // A text of separators only names nobody either.
  if (FListaEmails(cfg.EmailDestinatarios).isEmpty()) return false;
  if (FEnvioPorMAPI(TConfigMailIni::FCaminho())) return false;
  PCalcularPeriodo(cfg);
  const QString zero = FDataZero().toString(kDataCurtaEnvioXML);
  if (cfg.DataInicial == zero && cfg.DataFinal == zero) return false;
  info(QStringLiteral("Dados validados, pronto para iniciar."));
  return true;
}

bool TEnvioEmailController::FEnviarXMLs(const TConfgEnvioEmail& cfg, const QString& cnpj, const QString& tipo,
                                        const QString& ambiente, const QStringList& destinatarios)
{
  info(QStringLiteral("Antes de fazer Download."));
  // Nothing issued in the period counts as not sent, like a failed download.
  if (!FBaixarXMLs(cnpj, ambiente, tipo, cfg.DataInicial, cfg.DataFinal)) return false;
  info(QStringLiteral("XMLs baixados."));
  QString dataInicial = cfg.DataInicial, dataFinal = cfg.DataFinal;
  const QString proposto = QStringLiteral("XMLS_") + tipo + QLatin1Char('_') + cnpj + QLatin1Char('_') +
                           dataInicial.remove(QLatin1Char('/')) + QLatin1Char('_') + dataFinal.remove(QLatin1Char('/')) +
                           QStringLiteral(".zip");
  const QString arquivo = QDir(m_pasta).filePath(FNomeArquivoZip(m_pasta, proposto, tipo, cnpj));
  info(QStringLiteral("Compactando arquivos."));
  QString motivo;
  if (!FCompactarArquivos(m_pasta, arquivo, &motivo)) {
    erro(QStringLiteral("Erro ao compactar arquivos. Motivo:") + motivo);
    return false;
  }
  return FEnviarEmails(cfg, tipo, destinatarios, {arquivo});
}

bool TEnvioEmailController::FBaixarXMLs(const QString& cnpj, const QString& ambiente, const QString& tipo,
                                       const QString& dataInicial, const QString& dataFinal)
{
  try {
    if (QDir(m_pasta).exists()) PLimparDiretorio(m_pasta);
    if (!QDir().mkpath(m_pasta)) throw EErro(QStringLiteral("Não foi possível criar a pasta %1.").arg(m_pasta));
    info(QStringLiteral("Baixando XMLs."));
    const QDir pasta(m_pasta);
    const auto grava = [&pasta](const QString& nome, const QString& texto) {
      // The names come from the service: only plain file names in the folder.
      if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.startsWith(QLatin1Char('.')))
        throw EErro(QStringLiteral("Nome de arquivo inválido: %1").arg(nome));
      QSaveFile f(pasta.filePath(nome));
      if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8() + "\r\n") < 0 || !f.commit())
        throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, f.errorString()));
    };
    int paginas = 0;
    for (int pagina = 0;; ++pagina) {
      const std::unique_ptr<TJSONColNota> col = TRecepcaoNFService::getInstancia()->ConsultarNotas(
        cnpj, ambiente, tipo, dataInicial, dataFinal, QStringLiteral("00000001"), QStringLiteral("99999999"),
        QStringLiteral("01"), QStringLiteral("99"), QString::number(pagina));
      if (!col || col->totalElements == 0) return false;
      paginas = col->totalPages;
      for (int i = 0; i < col->Count(); ++i) {
        const TJSONNota* n = col->GetItem(i);
        grava(n->tipoNFe + QStringLiteral("_AUT_") + n->numNF + QLatin1Char('_') + n->serie + QStringLiteral(".xml"), n->xml);
        if (!n->xmlCancelamento.isEmpty())
          grava(QStringLiteral("CANC_") + n->tipoNFe + QLatin1Char('_') + n->numNF + QLatin1Char('_') + n->serie +
                  QStringLiteral(".xml"),
                n->xmlCancelamento);
      }
      if (pagina + 1 >= paginas) return true;
    }
  } catch (const std::exception& e) {
    erro(QStringLiteral("Falha ao realizar download da(s) ") + tipo + QStringLiteral("(s). Motivo:") + mensagemEnvioXML(e));
    return false;
  }
}

bool TEnvioEmailController::FCompactarArquivos(const QString& pasta, const QString& arquivoZip, QString* erro)
{
  const auto falha = [erro](const QString& m) {
    if (erro) *erro = m;
    return false;
  };
  const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
  int codigo = 0;
  zip_t* zip = zip_open(QFile::encodeName(arquivoZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
  if (!zip) return falha(QStringLiteral("não foi possível criar o arquivo %1").arg(arquivoZip));
  int incluidos = 0;
  for (const QFileInfo& a : arquivos) {
    if (a.absoluteFilePath() == QFileInfo(arquivoZip).absoluteFilePath() ||
        a.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0)
      continue;
    zip_source_t* fonte = zip_source_file(zip, QFile::encodeName(a.absoluteFilePath()).constData(), 0, -1);
    if (!fonte || zip_file_add(zip, a.fileName().toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (fonte) zip_source_free(fonte);
      const QString m = QString::fromUtf8(zip_strerror(zip));
      zip_discard(zip);
      return falha(m);
    }
    ++incluidos;
  }
  if (incluidos == 0) {
    zip_discard(zip);
    return falha(QStringLiteral("nenhum arquivo para compactar em %1").arg(pasta));
  }
  if (zip_close(zip) != 0) {
    const QString m = QString::fromUtf8(zip_strerror(zip));
    zip_discard(zip);
    QFile::remove(arquivoZip);
    return falha(m);
  }
  if (!QFileInfo::exists(arquivoZip)) return falha(QStringLiteral("o arquivo %1 não foi gerado").arg(arquivoZip));
  return true;
}

bool TEnvioEmailController::FEnviarEmails(const TConfgEnvioEmail& cfg, const QString& tipo,
                                          const QStringList& destinatarios, const QStringList& anexos)
{
  try {
    // Without its archive the kind is not sent.
    if (anexos.isEmpty() || !QFileInfo::exists(anexos.first()) || destinatarios.isEmpty()) return false;
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT CGC, RAZAOSOCIAL FROM FILIAIS WHERE CODEMPRESA = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(m_codEmpresa);
    q.Open();
    const QString cgc = q.IsEmpty() ? QString() : q.Fields(0).AsString();
    const QString razao = q.IsEmpty() ? QString() : q.Fields(1).AsString();
    q.Close();
    const QString corpo = FCorpoEmail(razao, cgc, cfg.DataInicial + QStringLiteral(" a ") + cfg.DataFinal);
    for (const QString& destinatario : destinatarios) {
      if (!FEnviarEmail(destinatario, FAssunto(tipo), anexos, corpo)) {
        alerta(QStringLiteral("Falha ao enviar e-mail ") + tipo);
        return false;
      }
    }
    return true;
  } catch (const std::exception& e) {
    erro(QStringLiteral("Erro ao enviar email. Motivo:") + mensagemEnvioXML(e));
    return false;
  }
}

bool TEnvioEmailController::FEnviarEmail(const QString& destinatario, const QString& assunto, const QStringList& anexos,
                                         const QString& corpo)
{
  TEmailSender sender(m_conexao);
  sender.setAssunto(assunto);
  sender.setCorpo(corpo);
  sender.adicionarAnexo(anexos);
  const bool enviado = sender.enviar(destinatario, false);
  if (enviado) info(QStringLiteral("E-mail enviado com sucesso."));
  return enviado;
}

void TEnvioEmailController::PLimparDiretorio(const QString& pasta)
{
  const QDir dir(pasta);
  for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) QFile::remove(dir.filePath(nome));
}

QString TEnvioEmailController::FAssunto(const QString& tipo)
{
  if (tipo == QLatin1String("NFC_E")) return QStringLiteral("Notas Fiscais de Consumidor Eletrônicas");
  if (tipo == QLatin1String("NFS_E")) return QStringLiteral("Notas Fiscais de Serviço Eletrônicas");
  return QStringLiteral("Notas Fiscais Eletrônicas");
}

QString TEnvioEmailController::FFormatarCgc(const QString& cgc)
{
  if (cgc.size() > 11)
    return cgc.mid(0, 2) + QLatin1Char('.') + cgc.mid(2, 3) + QLatin1Char('.') + cgc.mid(5, 3) + QLatin1Char('/') +
           cgc.mid(8, 4) + QLatin1Char('-') + cgc.mid(12, 2);
  return cgc.mid(0, 3) + QLatin1Char('.') + cgc.mid(3, 3) + QLatin1Char('.') + cgc.mid(6, 3) + QLatin1Char('-') +
         cgc.mid(9, 2);
}

QString TEnvioEmailController::FCorpoEmail(const QString& razaoSocial, const QString& cgc, const QString& periodo)
{
  const QStringList linhas{
    QStringLiteral("Sr(a),"), QStringLiteral(" "), QStringLiteral(" "),
    QStringLiteral("Segue anexo as notas fiscais eletrônicas emitidas pela empresa ") + razaoSocial +
      QStringLiteral(", CNPJ ") + FFormatarCgc(cgc) + QStringLiteral(", no período de ") + periodo + QLatin1Char('.'),
    QStringLiteral(" "), QStringLiteral("Obrigado pela preferência."), QStringLiteral(" "),
    QStringLiteral("Observação: Conforme a quantidade de notas fiscais emitidas no período, poderá receber um ou mais "
                   "e-mails."),
    QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Atenciosamente,"), QStringLiteral(" "), razaoSocial};
  return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
