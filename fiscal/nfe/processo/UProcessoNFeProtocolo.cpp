// The NF-e tool's protocol: its settings file (written from the database
// before each command and stored back after it), the runs of its commands and
// the wait for the file each one writes back.
#include "UProcessoNFe.h"

#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/base/UWin1252.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "core/sistema/USistema.h"
#include "fiscal/deploy/UAtualizarNFe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include "fiscal/nfe/support/UCertificadoDigital.h"
#include "fiscal/nfe/support/UExecutaProcesso.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "params/UParametrosBO.h"
#include "params/UParanfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

namespace protocolonfe {

const QString kSecao = QStringLiteral("NFe");
const QString kAssinador = QStringLiteral("ZIV_Assinatura_NF-e.exe");
const QString kIni = QStringLiteral("ZIV_NFe.ini");

// The keys whose values are secrets: never traced nor written to output files.
const QStringList& chavesSecretas()
{
  // A key added to this list is at once left out of the settings file, sent to the tool on its
  // input, masked in the logged output and put back by PGravaIniCertificado, since those steps go
  // through this list. The password of the certificate has a rule of its own in segredosDoTexto.
  static const QStringList c{QStringLiteral("senhaCertificado"), QStringLiteral("proxySenha")};
  return c;
}

// Accepts only the ASCII digits 0 to 9, so digits of other scripts are refused. An empty text is
// refused too: FArquivoXml relies on it to never build a file name without its number.
bool soDigitos(const QString& s)
{
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Creates the file readable and writable by its owner only before anything is written to it.
void protegeArquivo(const QString& caminho)
{
  QFile f(caminho);
  // The existence test comes first because opening with WriteOnly truncates: a settings file
  // already there must keep its content and only have its permissions changed.
  if (!f.exists() && f.open(QIODevice::WriteOnly)) f.close();
  QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}


// The values must not be empty: replacing an empty string would insert the mask between the
// characters of the text. segredos leaves empty values out for this reason.
QString mascara(QString texto, const QStringList& valores)
{
  for (const QString& v : valores) texto.replace(v, QStringLiteral("****"));
  return texto;
}

// The value of a key of section [NFe] in a settings text.
QString valorNoTexto(const QString& texto, const QString& chave)
{
  bool naSecao = false;
  for (QString linha : texto.split(QLatin1Char('\n'))) {
    // The trim also drops the carriage return that the split at the line feed leaves at the end of
    // a CRLF line, so the value comes back without it.
    linha = linha.trimmed();
    if (linha.startsWith(u'[')) {
      // Each section header turns the search on or off, so a key of the same name in another
      // section is not taken.
      naSecao = linha.compare(QStringLiteral("[NFe]"), Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype igual = linha.indexOf(u'=');
    // The first match wins, and the value is what follows the first equals sign: "proxyURL=a=b"
    // gives "a=b". A line that begins with the equals sign has no key and is passed over.
    if (naSecao && igual > 0 && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
      return linha.mid(igual + 1);
  }
  // A missing key and a key with an empty value both look empty to the caller; whoever must tell
  // them apart has to look at the text itself, as segredosDoTexto does.
  return QString();
}

// The secret keys of the stored certificate text and their values: the
// certificate's password whenever the text names it (even empty: its
// presence tells the settings file's other certificate keys to be written),
// the proxy's when it has one.
QList<QPair<QString, QString>> segredosDoTexto(const QString& guardado)
{
  // A text without its section is taken as section [NFe], as it is written.
  const QString texto =
    guardado.startsWith(QLatin1String("[NFe]")) ? guardado : QStringLiteral("[NFe]\r\n") + guardado;
  QList<QPair<QString, QString>> r;
  for (const QString& chave : chavesSecretas()) {
    const QString v = valorNoTexto(texto, chave);
    // With "senhaCertificado=" and "proxySenha=" both empty, the result has one pair, the
    // certificate's with an empty value; the proxy's is dropped.
    if (chave == QLatin1String("senhaCertificado") ? texto.contains(chave) : !v.isEmpty()) r.append({chave, v});
  }
  return r;
}

// The same, for masking.
QStringList segredos(TConexaoBanco* conexao, const QString& codEmpresa)
{
  QStringList r;
  try {
    QString texto;
    FTextoCertificadoNFe(conexao, codEmpresa, texto);
    for (const auto& s : segredosDoTexto(texto))
      if (!s.second.isEmpty()) r << s.second;
  } catch (const EErro&) {
  }
  return r;
}

// A settings text without the lines of the secret keys.
QString semSegredos(const QString& texto)
{
  // Sections are not looked at: a secret key is dropped wherever it stands. Splitting and joining
  // at the line feed alone leaves the carriage returns on their lines, so the remaining lines come
  // out unchanged.
  QStringList linhas = texto.split(u'\n');
  linhas.removeIf([](const QString& l) {
    const qsizetype igual = l.indexOf(u'=');
    if (igual <= 0) return false;
    const QString chave = l.left(igual).trimmed();
    for (const QString& c : chavesSecretas())
      if (chave.compare(c, Qt::CaseInsensitive) == 0) return true;
    return false;
  });
  return linhas.join(u'\n');
}

} // namespace protocolonfe

using namespace protocolonfe;

// Builds what the tool receives on its standard input, a small settings text such as "[NFe]", then
// "senhaCertificado=..." and "proxySenha=...", each ended by CRLF. When the stored text names no
// secret the result is empty, without even the section line.
QByteArray TProcessoNFe::FEntradaAssinador(TConexaoBanco* conexao, const QString& codEmpresa)
{
  QString texto;
  FTextoCertificadoNFe(conexao, codEmpresa, texto);
  const auto valores = segredosDoTexto(texto);
  if (valores.isEmpty()) return {};
  QByteArray r = "[NFe]\r\n";
  for (const auto& [chave, valor] : valores) r += chave.toUtf8() + '=' + valor.toUtf8() + "\r\n";
  return r;
}

// One state for the whole program, created on the first call and handed out by reference: what
// PCarregarParametrosNFe loads, the hooks set from outside and the last lot result are seen by the
// other methods through it.
TEstadoProcessoNFe& TProcessoNFe::estado()
{
  static TEstadoProcessoNFe e;
  return e;
}

// A folder set in the state takes precedence over the program's own. The result ends with a slash,
// so callers append a file name directly.
QString TProcessoNFe::FPastaPrograma()
{
  QString p = estado().pastaPrograma.isEmpty() ? ::FPastaPrograma() : estado().pastaPrograma;
  if (!p.endsWith(u'/')) p += u'/';
  return p;
}

QString TProcessoNFe::FSerialDisco()
{
  // The session's disk serial, read once per run.
  return estado().serialDisco.isEmpty() ? TSessao::get()->getSerialDisco() : estado().serialDisco;
}

QString TProcessoNFe::FArquivoIni() { return FPastaPrograma() + kIni; }

// Joins folder, prefix, number and extension: with the XML folder "C:/nfe", prefix "RetStatus" and
// number "123" the result is "C:/nfe/RetStatus123.xml". The folder comes from the state, so
// PCarregarParametrosNFe has to run first; with an empty folder the path is relative. Prefix and
// extension are not checked and must be constants of the caller.
QString TProcessoNFe::FArquivoXml(const QString& prefixo, const QString& numero, const QString& extensao)
{
  // File names come from note numbers and keys only (and the fixed name of
  // the A3 signing test the send window runs): nothing handed in can point
  // outside the XML folder.
  if (!soDigitos(numero) && numero != QLatin1String("TesteAssinaturaA3")) throw EErro(QStringLiteral("Número de nota fiscal inválido: %1").arg(numero));
  QString pasta = estado().diretorioXml;
  if (!pasta.isEmpty() && !pasta.endsWith(u'/')) pasta += u'/';
  return pasta + prefixo + numero + extensao;
}

// This text is for the log and for the file of the run's output; the run itself receives the
// argument list. For the list tool, resultado, x, y it gives: tool resultado "x" "y".
QString TProcessoNFe::FLinhaComando(const QStringList& argumentos)
{
  if (argumentos.isEmpty()) return QString();
  QString linha = argumentos.first();
  for (qsizetype i = 1; i < argumentos.size(); ++i) {
    // The command word and infNFe go bare, the values in double quotes.
    const bool palavra = i == 1 || argumentos[i] == QLatin1String("infNFe");
    linha += u' ' + (palavra ? argumentos[i] : u'"' + argumentos[i] + u'"');
  }
  return linha;
}

// Used before a command to remove the previous return file: the waits take the mere existence of
// that file as the answer, so a leftover would be read as the new result.
void TProcessoNFe::PApagarArquivo(const QString& caminho)
{
  if (QFile::exists(caminho)) QFile::remove(caminho);
}

void TProcessoNFe::PCarregarParametrosNFe(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TEstadoProcessoNFe& e = estado();
  auto parametros = TParametrosBO::NovaInstancia(conexao);
  const auto p = parametros->getParaNFe(codEmpresa);
  // A company without parameters leaves the state as it was, with whatever an earlier load put
  // there.
  if (!p) return;
  e.versaoLayout = p->GetVersaolayout().trimmed();
  e.versaoApl = p->GetVersaoapl().trimmed();
  e.envioSincrono = p->GetUsaenviosincrono() == 1;
  e.log = p->GetLog().trimmed();
  e.contingencia = p->GetContingencia().trimmed();
  e.versaoProcLoteXml = p->GetVersaoproclotexml().trimmed();
  e.versaoEnviLoteXml = p->GetVersaoenvilotexml().trimmed();
  e.versaoDadosCabecXml = p->GetVersaodadoscabecxml().trimmed();
  e.ufws = p->GetUfws().trimmed();
  e.versaoCabecXml = p->GetVersaocabecxml().trimmed();
  e.diretorioXml = p->GetDiretorioxml().trimmed();
  e.tipoAmbiente = p->GetTipoambiente().trimmed();
  // Kept as "S" or "N", not as a bool; FRetornoStatusLote compares it with "S" to choose the last
  // argument of PExecutarWs.
  e.certificadoA3 = TCertificadoDigitalBO::getInstancia(conexao)->FCertificadoA3(codEmpresa, FSerialDisco())
                      ? QStringLiteral("S")
                      : QStringLiteral("N");
}

// The service type is the number PGerarIniNFe pairs with its keys: "1" for StatusURL, "2" for
// EnviaURL and "3" for ResultadoURL. FRetornoStatusLote asks for "3" itself to pass the address on
// the command line.
QString TProcessoNFe::FUrlWebService(TConexaoBanco* conexao, const QString& uf, const QString& versao,
                                     const QString& ambiente, const QString& tipoWs)
{
  return nfe::texto(conexao,
                    QStringLiteral("SELECT URLWS FROM PARANFEWS WHERE UFWS = :PUF AND TIPOWS = :PTIPO AND TIPOAMB = "
                                   ":PAMB AND VERSAOXML = :PVERSAO"),
                    {{QStringLiteral("PUF"), uf}, {QStringLiteral("PTIPO"), tipoWs}, {QStringLiteral("PAMB"), ambiente},
                     {QStringLiteral("PVERSAO"), versao}})
    .trimmed();
}

// Works in two passes: the stored certificate text is written first as the base of the file,
// without its secrets, and the parameters and addresses are then set over it key by key. Keys of
// the stored text that the second pass does not name therefore survive.
void TProcessoNFe::PGerarIniNFe(TConexaoBanco* conexao, const QString& idLote, const QString& codEmpresa)
{
  QString texto;
  FTextoCertificadoNFe(conexao, codEmpresa, texto);
  if (!texto.startsWith(QLatin1String("[NFe]"))) texto = QStringLiteral("[NFe]\r\n") + texto;
  const QString arquivo = FArquivoIni();
  protegeArquivo(arquivo);
  {
    // The passwords never reach the file: the tool has them on its input.
    QSaveFile f(arquivo);
    // The tests run in this order through short circuit: nothing is written if the file did not
    // open, and nothing replaces the old file if the write failed. QSaveFile changes the target
    // only at the commit.
    if (!f.open(QIODevice::WriteOnly) || f.write(semSegredos(texto).toUtf8()) < 0 || !f.commit())
      throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
  }
  // The commit puts a newly written file in the place of the old one, so the permissions are set
  // again on the file that is now there.
  protegeArquivo(arquivo);

  TConsulta p(conexao);
  nfe::abrir(p,
             QStringLiteral("SELECT TIPOAMBIENTE, UFWS, DIRETORIOXSD, DIRETORIOXML, PORTALFISCAL, VERSAOLAYOUT, "
                            "VERSAODADOSCABECXML, VERSAOENVILOTEXML, VERSAOPROCLOTEXML, USAENVIOSINCRONO FROM PARANFE "
                            "WHERE CODEMPRESA = :PCODEMPRESA"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
  auto campo = [&](const char* nome) {
    return p.IsEmpty() ? QString() : p.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
  };
  const QString ambiente = campo("TIPOAMBIENTE"), versao = campo("VERSAOLAYOUT");
  // In SVC contingency the three addresses are those of the contingency state; if none is set, the
  // state of the parameters is used as usual.
  const QString uf = estado().contingenciaSvc && !estado().ufSvc.isEmpty() ? estado().ufSvc : campo("UFWS");
  QStringList xsd;
  {
    TConsulta q(conexao);
    nfe::abrir(q,
               QStringLiteral("SELECT NOMEARQUIVO FROM PARANFEXSD WHERE TIPOARQUIVO = 'NFE' AND VERSAOXML = :PVERSAO "
                              "ORDER BY ORDEM"),
               {{QStringLiteral("PVERSAO"), versao}});
    for (q.First(); !q.Eof(); q.Next()) xsd << q.Fields(0).AsString().trimmed();
  }
  // Looked up in the text in memory, because the file just written no longer has the password
  // line.
  const bool comSenha = texto.contains(QLatin1String("senhaCertificado"));
  // nomeCertificado, proxyURL and proxyUsuario are always carried over. lembrarSenha, nomeCSP and
  // tipoCSP are carried over only when the text names senhaCertificado; otherwise they are written
  // empty, which also clears the values the first pass copied.
  auto doTexto = [&](const char* chave, bool sempre) {
    return sempre || comSenha ? valorNoTexto(texto, QString::fromLatin1(chave)) : QString();
  };

  TIniArquivo ini(arquivo);
  // A caller without a lot number, such as FRetornoStatusLote, leaves NumeroLote as the stored
  // text had it.
  if (!idLote.isEmpty()) ini.WriteString(kSecao, QStringLiteral("NumeroLote"), idLote);
  const QList<QPair<QString, QString>> chaves{
    {QStringLiteral("TipoAmbiente"), ambiente},
    {QStringLiteral("pastaNFE"), campo("DIRETORIOXML")},
    {QStringLiteral("pastaXSD"), campo("DIRETORIOXSD")},
    {QStringLiteral("PortalFiscal"), campo("PORTALFISCAL")},
    {QStringLiteral("StatusVersaoXML"), campo("VERSAODADOSCABECXML")},
    {QStringLiteral("EnviaVersaoXML"), campo("VERSAOENVILOTEXML")},
    {QStringLiteral("ResultadoVersaoXML"), campo("VERSAOPROCLOTEXML")},
    {QStringLiteral("EnvioSincrono"), campo("USAENVIOSINCRONO")},
    {QStringLiteral("StatusURL"), FUrlWebService(conexao, uf, versao, ambiente, QStringLiteral("1"))},
    {QStringLiteral("EnviaURL"), FUrlWebService(conexao, uf, versao, ambiente, QStringLiteral("2"))},
    {QStringLiteral("ResultadoURL"), FUrlWebService(conexao, uf, versao, ambiente, QStringLiteral("3"))},
    {QStringLiteral("nomeCertificado"), doTexto("nomeCertificado", true)},
    {QStringLiteral("lembrarSenha"), doTexto("lembrarSenha", false)},
    {QStringLiteral("nomeCSP"), doTexto("nomeCSP", false)},
    {QStringLiteral("tipoCSP"), doTexto("tipoCSP", false)},
    {QStringLiteral("proxyURL"), doTexto("proxyURL", true)},
    {QStringLiteral("proxyUsuario"), doTexto("proxyUsuario", true)},
    {QStringLiteral("arquivosXSD.NFe"), xsd.join(u';')},
  };
  for (const auto& [chave, valor] : chaves) ini.WriteString(kSecao, chave, valor);
  ini.UpdateFile();
  protegeArquivo(arquivo);
}

// Stores what the tool may have changed in its settings back in NFECERT. A missing or empty file
// changes nothing, so it cannot wipe the stored text. An EErro is shown as a message and goes no
// further, so PExecutarWs still logs and writes the output of the run.
void TProcessoNFe::PGravaIniCertificado(TConexaoBanco* conexao, const QString& codEmpresa)
{
  // The settings file of the program folder, the one PGerarIniNFe wrote and the tool read.
  const QString arquivo = FArquivoIni();
  try {
    QFile f(arquivo);
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly)) throw EErro(f.errorString());
    QString texto = QString::fromUtf8(f.readAll());
    if (texto.isEmpty()) return;
    // The passwords the file leaves out stay as they are stored.
    {
      QString guardado;
      FTextoCertificadoNFe(conexao, codEmpresa, guardado);
      // Secret lines found in the file are dropped before the stored ones are added: valorNoTexto
      // takes the first match, so a line left in the file would win over the stored password.
      texto = semSegredos(texto);
      const auto valores = segredosDoTexto(guardado);
      // Without this line break the first secret would be glued to the last line:
      // "proxyUsuario=ana" would become "proxyUsuario=anasenhaCertificado=...".
      if (!valores.isEmpty() && !texto.endsWith(u'\n')) texto += QStringLiteral("\r\n");
      for (const auto& [chave, valor] : valores) texto += chave + u'=' + valor + QStringLiteral("\r\n");
    }
    const QString serial = FSerialDisco();
    // The row is keyed by company and disk serial, so the same company has a separate certificate
    // text for each disk serial.
    const nfe::TValores chave{{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PSERIALHD"), serial}};
    const bool existe = nfe::existe(
      conexao, QStringLiteral("SELECT 1 FROM NFECERT WHERE CODEMPRESA = :PCODEMPRESA AND SERIALHD = :PSERIALHD"), chave);
    TConsulta q(conexao);
    q.setSQL(existe ? QStringLiteral("UPDATE NFECERT SET TEXTOCERTIFICADO = :PTEXTO WHERE CODEMPRESA = :PCODEMPRESA "
                                     "AND SERIALHD = :PSERIALHD")
                    : QStringLiteral("INSERT INTO NFECERT (CODEMPRESA, TEXTOCERTIFICADO, SERIALHD) VALUES "
                                     "(:PCODEMPRESA, :PTEXTO, :PSERIALHD)"));
    nfe::vincular(q, chave);
    q.ParamByName(QStringLiteral("PTEXTO")).setAsBlob(texto.toUtf8());
    q.ExecSQL();
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Não foi possível abrir o arquivo .ini\n") + e.mensagem());
  }
}

// Runs the tool once and returns after its settings are stored and its output written. It does not
// report whether the command worked: callers look for the return file and, through
// FErroExecucaoWs, for an error line in the text file beside it.
void TProcessoNFe::PExecutarWs(const QStringList& argumentos, const QString& arquivoRetorno, const QString& codEmpresa,
                               TConexaoBanco* conexao, bool foraDaTela)
{
  TConsulta p(conexao);
  nfe::abrir(p, QStringLiteral("SELECT LOG, EXIBIRSENHACERTIFICADO FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
  const QString chaveLog = p.IsEmpty() ? QString() : p.Fields(0).AsString().trimmed();
  const QString exibir = p.IsEmpty() ? QString() : p.Fields(1).AsString().trimmed();
  PIniciaLog(QStringLiteral("PExecutarWs"), chaveLog);
  TLog* log = FInstanciaLog();
  const QString linha = FLinhaComando(argumentos);
  log->Info({}, QStringLiteral("PExecutarWs :%1").arg(linha));
  // A copy of the tool still running (ours) is ended before the next command.
  PEncerraProcesso(QFileInfo(argumentos.value(0)).fileName());

  QByteArray saida, erro;
  // The passwords go on the tool's input, not among the arguments, so they are not part of the
  // command line that is logged.
  FExecutaProcesso(argumentos, saida, erro, estado().limiteExecucaoMs, foraDaTela, exibir,
                   FEntradaAssinador(conexao, codEmpresa));
  PGravaIniCertificado(conexao, codEmpresa);
  const QStringList ocultos = segredos(conexao, codEmpresa);
  const QString textoSaida = mascara(win1252::decodificar(saida), ocultos);
  log->Info({}, QStringLiteral("Output :%1").arg(textoSaida));
  log->Info({}, QStringLiteral("Error :%1").arg(mascara(win1252::decodificar(erro), ocultos)));
  // Named after the return file with ".txt" added, the name FErroExecucaoWs reads. It holds the
  // command line, then the tool's output, both masked and in Windows-1252. A failure to write it
  // is not raised.
  QSaveFile f(arquivoRetorno + QStringLiteral(".txt"));
  if (f.open(QIODevice::WriteOnly)) {
    f.write(win1252::codificar(mascara(linha, ocultos) + QStringLiteral("\r\n") + textoSaida + QStringLiteral("\r\n")));
    f.commit();
  }
}

QString TProcessoNFe::FErroExecucaoWs(const QString& arquivo)
{
  return TTrataRetornoCertificadoA3::FLinhaErroFatal(arquivo + QStringLiteral(".txt"));
}

// Polls up to 201 times with 300 ms before each look, about 60 seconds. It returns true only when
// the file exists; false covers a fatal line in the tool's output, an abandoned wait and the time
// running out, and the caller cannot tell them apart from the result.
bool TProcessoNFe::FAguardaArqRetorno(const QString& arquivo, bool contagem)
{
  TEstadoProcessoNFe& e = estado();
  TLog* log = FInstanciaLog();
  int contador = 60;
  int ultimoSegundo = -1;
  for (int tentativa = 0; tentativa <= 200; ++tentativa) {
    if (e.dormir) e.dormir(300);
    else QThread::msleep(300);
    log->Info({}, QStringLiteral("Aguardando Retorno SEFAZ, Aguarda ArqRetorno"));
    if (e.mostrarContagem && contagem) {
      // Turns tries into whole seconds so that the text changes once a second: tries 0 to 3 are
      // second 0 and show 60, try 4 (1200 ms) is second 1 and shows 59. The countdown stops after
      // showing 1.
      const int segundo = tentativa * 300 / 1000;
      if (segundo != ultimoSegundo && contador > 0) {
        ultimoSegundo = segundo;
        e.mostrarContagem(QStringLiteral("Aguardando Retorno SEFAZ. (%1)").arg(contador));
        --contador;
      }
    }
    log->Info({}, QStringLiteral("Aguardando Retorno SEFAZ, Aguarda ArqRetorno %1").arg(arquivo));
    // The file is looked for before the error text and the abandon check, so an answer that has
    // arrived is accepted even if one of those would also end the wait.
    if (QFile::exists(arquivo)) return true;
    const QString falha = FErroExecucaoWs(arquivo);
    log->Info({}, QStringLiteral("Avaliar Retorno Exec %1").arg(falha));
    if (!falha.isEmpty()) return false;
    if (e.consultaAbandono && e.consultaAbandono()) return false;
  }
  return false;
}

// The function is asked once per round of FAguardaArqRetorno, after the file and error checks; an
// empty function turns the check off.
void TProcessoNFe::PRegistrarConsultaAbandono(std::function<bool()> consulta)
{
  estado().consultaAbandono = std::move(consulta);
}

QString TProcessoNFe::FEstadoFilial(TConexaoBanco* conexao, const QString& codEmpresa)
{
  return nfe::texto(conexao, QStringLiteral("SELECT ESTADO FROM FILIAIS WHERE CODEMPRESA = :PEMPRESA"),
                    {{QStringLiteral("PEMPRESA"), codEmpresa}})
    .trimmed();
}

void TProcessoNFe::PAtualizarProgramasNFe(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TAtualizarNFe implantador(conexao, codEmpresa);
  implantador.setPastaPrograma(FPastaPrograma());
  implantador.PAtualizarNFSe();
}

// Turns an EErro into its text, so an empty result means success. A function set in the state
// replaces the standard update.
QString TProcessoNFe::FReescreverProgramas(TConexaoBanco* conexao, const QString& codEmpresa)
{
  try {
    const TEstadoProcessoNFe& e = estado();
    if (e.atualizarProgramas) e.atualizarProgramas(conexao, codEmpresa);
    else PAtualizarProgramasNFe(conexao, codEmpresa);
  } catch (const EErro& x) {
    return x.mensagem();
  }
  return QString();
}
