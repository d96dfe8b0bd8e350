// The situation check of a note, the storage of its signed NF-e in COMPLNFE
// and the lot files.
#include "UProcessoNFe.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTransacao.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include "fiscal/nfe/support/ULogNFe.h"

#include <QFile>
#include <QSaveFile>

namespace armazenanfe {

// These names must match the colon-prefixed markers in the SQL texts below, because the values are
// bound by name.
const QString kCodEmpresa = QStringLiteral("PCODEMPRESA");
const QString kNumNf = QStringLiteral("PNUMNF");
const QString kSerie = QStringLiteral("PSERIE");

// An empty text is not a number, so a blank series or note number takes the caller's non-numeric
// path. Signs and spaces fail as well: "12" passes, "-12" and "1 2" do not.
bool ehNumero(const QString& s)
{
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

// What FExtrairTexto gives: the text between the first opening and the first closing marker after it.
QString entre(const QString& abre, const QString& fecha, const QString& texto)
{
  const qsizetype i = texto.indexOf(abre);
  if (i < 0) return QString();
  // Looking for the closing marker from here skips one that stands before the opening marker. The
  // result excludes both markers, and a missing marker gives a null string.
  const qsizetype inicio = i + abre.size();
  const qsizetype f = texto.indexOf(fecha, inicio);
  return f < 0 ? QString() : texto.mid(inicio, f - inicio);
}

// Separates a clash with another transaction from other database errors. FGravarNFEAssinada then
// looks up what the other workstation did; for codes outside this list the database's own message
// is kept.
bool conflito(const EBancoDados& e)
{
  return e.codigoGds() == 335544336 || e.codigoGds() == 335544345 || e.codigoGds() == 335544451 ||
         e.codigoGds() == 335544878;
}

QString mensagemCancelada(const QString& numNf)
{
  return QStringLiteral("A nota fiscal eletrônica ") + numNf +
         QStringLiteral(" está cancelada e não poderá ser emitida.\rPesquise esta nota fiscal na opção de pesquisa "
                        "status NF-e no menu NF-e.");
}

// The series of the electronic files.
QString serieArquivo(TConexaoBanco* cn, const QString& codEmpresa, const QString& serie)
{
  const QString s = serie.trimmed();
  // A series that is blank or holds anything but digits cannot be converted below, so the branch
  // lookup supplies it instead.
  if (!ehNumero(s)) return TClassGerarXmlNfe::FRetornaSerieSintegraFiliais(cn, codEmpresa);
  // The conversion drops leading zeros: "001" becomes "1". This form is what the note keeps when
  // no electronic series applies.
  const QString inteiro = QString::number(s.toLongLong());
  TConsulta p(cn);
  nfe::abrir(p, QStringLiteral("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"),
             {{QStringLiteral("PCHAVE"), QStringLiteral("UTILIZASERIEELETRONICA")}});
  // The electronic series is looked up only when the parameter row exists and holds 1. A missing
  // row or another value keeps the integer form.
  if (p.IsEmpty() || p.Fields(0).AsInteger() != 1) return inteiro;
  const QString eletronica = nfe::texto(
    cn, QStringLiteral("SELECT SERIEELETRONICA FROM NUMERACAOSERIENFE WHERE SERIE = :PSERIE AND CODEMPRESA = :PCODEMPRESA"),
    {{kSerie, serie}, {kCodEmpresa, codEmpresa}});
  return eletronica.isNull() ? inteiro : eletronica.trimmed();
}

void gravaTexto(const QString& caminho, const QByteArray& conteudo)
{
  // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed open,
  // a short write or a failed commit leaves an earlier file of that name as it was. The tests stop
  // at the first failure, so commit runs only after the whole content was accepted.
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho));
}

} // namespace armazenanfe

// Gives the key form of the series in COMPLNFE: "1" and " 1 " become "01", an empty text becomes
// "00", and "123" stays "123" because padding does not cut. A lookup that skips this conversion
// misses the row of a one-digit series.
QString TProcessoNFe::FSerieComplNFe(const QString& serie) { return serie.trimmed().rightJustified(2, u'0'); }

bool TProcessoNFe::FCancelamentoHomologado(const QString& cancelXml)
{
  // Reading from the event result onwards keeps a cStat that stands earlier in the text from being
  // taken for the event's own. Without that element the first cStat of the whole text decides. An
  // empty text yields no cStat, so the note counts as not cancelled.
  const qsizetype i = cancelXml.indexOf(QLatin1String("<retEvento"));
  const QString cStat = armazenanfe::entre(QStringLiteral("<cStat>"), QStringLiteral("</cStat>"), i < 0 ? cancelXml : cancelXml.mid(i));
  return cStat == QLatin1String("135") || cStat == QLatin1String("101");
}

// An empty return means that nothing here blocks the note, and a note without a COMPLNFE row gives
// the same answer. Callers show any other text to the user and stop.
QString TProcessoNFe::FVerificarSituacaoNota(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                             const QString& serie)
{
  TConsulta q(conexao);
  nfe::abrir(q,
             QStringLiteral("SELECT CANCELXML, STATUS, PROTOCOLO, DATAHORAPROTOCOLO FROM COMPLNFE WHERE CODEMPRESA = "
                            ":PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE"),
             {{armazenanfe::kCodEmpresa, codEmpresa}, {armazenanfe::kNumNf, numNf}, {armazenanfe::kSerie, FSerieComplNFe(serie)}});
  if (q.IsEmpty()) return QString();
  QString r;
  // All three signs are required: status "A", a protocol that is not blank and a protocol time.
  // Status "A" with a blank protocol is not reported as authorised. FGravarNFEAssinada repeats
  // this test under its row lock, so the two must stay in step.
  if (q.Fields(1).AsString().trimmed() == QLatin1String("A") && !q.Fields(2).AsString().trimmed().isEmpty() &&
      !q.Fields(3).IsNull())
    r = QStringLiteral("Nota fiscal já foi autorizada.");
  // Tested last so that it replaces the authorised message: a row can satisfy both tests, and the
  // cancellation is then what counts.
  if (FCancelamentoHomologado(q.Fields(0).AsString())) r = QStringLiteral("Nota fiscal já foi cancelada.");
  return r;
}

void TProcessoNFe::PRemoverNamespaceVazio(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Arquivo %1 não encontrado.").arg(arquivo));
  QByteArray texto = f.readAll();
  f.close();
  // The form with a leading space goes first, so that removing the attribute leaves no stray
  // blank; the second pass catches one preceded by something else, such as a line break. This has
  // to run before signing, since dropping a namespace declaration afterwards would change the
  // content the signature covers.
  texto.replace(QByteArrayLiteral(" xmlns=\"\""), QByteArray());
  texto.replace(QByteArrayLiteral("xmlns=\"\""), QByteArray());
  armazenanfe::gravaTexto(arquivo, texto);
}

// Returns true exactly when `mensagem` ends up empty. The check of the row, the write and the
// commit share one transaction, and the row is then read back. `assinado` may be empty, as in the
// one-step A3 path, and the row is then stored with an empty XML.
bool TProcessoNFe::FGravarNFEAssinada(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                      const QString& serie, const QString& chave, const QStringList& assinado,
                                      QString& mensagem)
{
  TLog* log = FInstanciaLog();
  const QString remetente = QStringLiteral("TClassGerarXmlNfe");
  mensagem.clear();
  log->Info(remetente, QStringLiteral("FGravarNFEAssinada Nota: %1 ChaveAcesso:%2").arg(numNf, chave));
  // Reads and writes use the series as the table keeps it (two characters):
  // series "1" and "01" are the same note.
  const QString serie2 = FSerieComplNFe(serie);
  const nfe::TValores chaveLinha{{armazenanfe::kCodEmpresa, codEmpresa}, {armazenanfe::kNumNf, numNf}, {armazenanfe::kSerie, serie2}};
  bool gravou = false;
  try {
    TTransacao t(conexao);
    TConsulta q(conexao);
    // The row is locked while it is decided: another workstation storing or
    // authorising the same note waits, and the later one sees what the first did.
    nfe::abrir(q,
               QStringLiteral("SELECT SERIE, CANCELXML, MOTIVOCANC, CHAVEACESSOORIGINAL, STATUS, PROTOCOLO, "
                              "DATAHORAPROTOCOLO FROM COMPLNFE WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF "
                              "AND SERIE = :PSERIE FOR UPDATE WITH LOCK"),
               chaveLinha);
    const bool existe = !q.IsEmpty();
    QString original;
    if (existe) {
      original = q.FieldByName(QStringLiteral("CHAVEACESSOORIGINAL")).AsString().trimmed();
      // Cancellation is tested before authorisation, so a row that meets both conditions gives the
      // cancelled message, as in FVerificarSituacaoNota.
      if (FCancelamentoHomologado(q.FieldByName(QStringLiteral("CANCELXML")).AsString())) {
        mensagem = armazenanfe::mensagemCancelada(numNf);
      } else if (q.FieldByName(QStringLiteral("STATUS")).AsString().trimmed() == QLatin1String("A") &&
                 !q.FieldByName(QStringLiteral("PROTOCOLO")).AsString().trimmed().isEmpty() &&
                 !q.FieldByName(QStringLiteral("DATAHORAPROTOCOLO")).IsNull()) {
        // Authorised meanwhile (by another workstation): never back to "I".
        mensagem = QStringLiteral("Nota fiscal já foi autorizada.");
      }
      // A refusal ends the transaction before returning, which releases the row lock and leaves
      // the stored note untouched.
      if (!mensagem.isEmpty()) {
        q.Close();
        t.cancelar();
        log->Info(remetente, QStringLiteral("Fim FGravarNFEAssinada [%1]").arg(mensagem));
        return false;
      }
    }
    q.Close();
    TConsulta g(conexao);
    // Both statements use the same parameter names, so the one set of bindings below serves the
    // update and the insert alike.
    g.setSQL(existe ? QStringLiteral("UPDATE COMPLNFE SET STATUS = :PSTATUS, NFEASSINADAXML = :PXML, CHAVEACESSO = "
                                     ":PCHAVE, TIPOAMBIENTE = :PAMBIENTE, SERIEARQUIVOELETRONICO = :PSERIEARQ, "
                                     "CHAVEACESSOORIGINAL = :PORIGINAL WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = "
                                     ":PNUMNF AND SERIE = :PSERIE")
                    : QStringLiteral("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, CHAVEACESSO, NFEASSINADAXML, "
                                     "TIPOAMBIENTE, SERIEARQUIVOELETRONICO, CHAVEACESSOORIGINAL) VALUES (:PCODEMPRESA, "
                                     ":PNUMNF, :PSERIE, :PSTATUS, :PCHAVE, :PXML, :PAMBIENTE, :PSERIEARQ, :PORIGINAL)"));
    nfe::vincular(g, chaveLinha);
    g.ParamByName(QStringLiteral("PSTATUS")).setAsString(QStringLiteral("I"));
    g.ParamByName(QStringLiteral("PCHAVE")).setAsString(chave);
    g.ParamByName(QStringLiteral("PXML")).setAsBlob(assinado.join(u'\n').toUtf8());
    g.ParamByName(QStringLiteral("PAMBIENTE")).setAsString(estado().tipoAmbiente);
    // Takes the caller's series and not the padded `serie2`: serieArquivo works out its own form,
    // in which "01" becomes "1".
    g.ParamByName(QStringLiteral("PSERIEARQ")).setAsString(armazenanfe::serieArquivo(conexao, codEmpresa, serie));
    // The first access key survives later storage. Stored first with key K1, the row holds K1 in
    // both columns; stored again with K2, CHAVEACESSO becomes K2 and CHAVEACESSOORIGINAL stays K1.
    g.ParamByName(QStringLiteral("PORIGINAL")).setAsString(original.isEmpty() ? chave : original);
    g.ExecSQL();
    t.confirmar();
    // Set only after the commit, so the read-back below is skipped whenever the storage failed.
    gravou = true;
    log->Info(remetente, (existe ? QStringLiteral("FGravarNFEAssinada AtualizacaoComplNFe Nota: %1 ChaveAcesso:%2")
                                 : QStringLiteral("FGravarNFEAssinada InsercaoComplNFe Nota: %1 ChaveAcesso:%2"))
                           .arg(numNf, chave));
  } catch (const EBancoDados& e) {
    mensagem = e.mensagem();
    // `t` has already left its scope here, so the situation is read after the failed transaction
    // object is gone. If that lookup finds neither a cancellation nor an authorisation, the user
    // is asked to try again.
    if (armazenanfe::conflito(e)) {
      // Another workstation changed the note first: say what it did, when it matters.
      const QString situacao = FVerificarSituacaoNota(conexao, codEmpresa, numNf, serie2);
      mensagem = !situacao.isEmpty() && situacao.contains(QLatin1String("cancelada")) ? armazenanfe::mensagemCancelada(numNf)
                 : !situacao.isEmpty() ? situacao
                                       : QStringLiteral("A nota fiscal eletrônica %1 está sendo gravada por outra "
                                                        "estação. Tente novamente.")
                                           .arg(numNf);
    }
    log->Erro(remetente, QStringLiteral("FGravarNFEAssinada %1").arg(e.mensagem()));
  } catch (const EErro& e) {
    mensagem = e.mensagem();
    log->Erro(remetente, QStringLiteral("FGravarNFEAssinada %1").arg(e.mensagem()));
  }
  if (gravou) {
    try {
      // The committed row is read back with the same key values that wrote it. A missing row or a
      // status other than "I" becomes a message, and the function then returns false although the
      // commit stands.
      const QString status = nfe::texto(
        conexao,
        QStringLiteral("SELECT STATUS FROM COMPLNFE WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE"),
        chaveLinha);
      if (status.trimmed() != QLatin1String("I"))
        mensagem = QStringLiteral("Não existe o registro correspondente da nota fiscal eletrônica na tabela complnfe.");
    } catch (const EErro& e) {
      mensagem = e.mensagem();
    }
  }
  log->Info(remetente, QStringLiteral("Fim FGravarNFEAssinada [%1]").arg(mensagem));
  return mensagem.isEmpty();
}

// A failure comes back through the same return value as the number. Callers therefore convert the
// text with toLongLong and, when that fails, treat it as the error message.
QString TProcessoNFe::FProximoIdLote(TConexaoBanco* conexao)
{
  try {
    // Firebird generators stand outside transaction control: a number drawn here is not given back
    // by a rollback, so lot numbers may have gaps but are not handed out twice by the generator.
    return nfe::texto(conexao, QStringLiteral("Select Gen_id( G_IDLOTENFE, 1 ) Proximo From RDB$Database"), {});
  } catch (const EErro& e) {
    // Only reported: a transaction the caller holds is the caller's to end.
    return e.mensagem();
  }
}

QString TProcessoNFe::FCabecalhoLote(const QString& versao, qint64 idLote, bool sincrono)
{
  // The enviNFe element is left open; the caller appends the notes and the closing tag. The lot
  // number is padded to 15 digits, so 42 becomes "000000000000042", and a longer one would keep
  // its last 15 digits.
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                        "versao=\"%1\"><idLote>%2</idLote><indSinc>%3</indSinc>")
    .arg(versao, QString::number(idLote).rightJustified(15, u'0').right(15), sincrono ? QStringLiteral("1") : QStringLiteral("0"));
}

QString TProcessoNFe::FTextoSemDeclaracao(const QString& texto)
{
  QString t = texto;
  while (!t.isEmpty() && t.front().isSpace()) t.remove(0, 1);
  // XML allows a declaration only at the very start of a document, so a note that kept its own
  // would make the lot malformed. A declaration without its end marker is left in place.
  if (t.startsWith(QLatin1String("<?xml"))) {
    const qsizetype fim = t.indexOf(QLatin1String("?>"));
    if (fim >= 0) t.remove(0, fim + 2);
    while (!t.isEmpty() && t.front().isSpace()) t.remove(0, 1);
  }
  return t;
}

void TProcessoNFe::PGerarLoteArmazenado(TConexaoBanco* conexao, const QString& codEmpresa, const QStringList& numeros,
                                        const QStringList& series, const QString& pastaXml, const QString& versao)
{
  // `numeros` and `series` are paired by index, so they must have the same length and at least one
  // entry.
  if (numeros.isEmpty() || numeros.size() != series.size()) throw EErro(QStringLiteral("Nenhuma nota fiscal para o lote."));
  const QString texto = FProximoIdLote(conexao);
  bool ok = false;
  const qint64 id = texto.trimmed().toLongLong(&ok);
  if (!ok) throw EErro(QStringLiteral("Erro ao buscar número do lote. Motivo: %1").arg(texto));
  // The synchronous flag needs both the setting and a single note: with the setting on, one note
  // gives "1" and two notes give "0".
  QStringList linhas{FCabecalhoLote(versao, id, estado().envioSincrono && numeros.size() == 1)};
  for (qsizetype i = 0; i < numeros.size(); ++i)
    linhas << FTextoSemDeclaracao(nfe::texto(conexao,
                         QStringLiteral("SELECT NFEASSINADAXML FROM COMPLNFE WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = "
                                        ":PNUMNF AND SERIE = :PSERIE"),
                         {{armazenanfe::kCodEmpresa, codEmpresa}, {armazenanfe::kNumNf, numeros[i].trimmed()}, {armazenanfe::kSerie, FSerieComplNFe(series[i])}})).trimmed();
  linhas << QStringLiteral("</enviNFe>");
  QString pasta = pastaXml;
  // The folder may come with or without its final slash. An empty one stays empty, so the file
  // name is then relative to the working directory.
  if (!pasta.isEmpty() && !pasta.endsWith(u'/')) pasta += u'/';
  const QString numero = numeros.first().trimmed();
  // The file is named after the first note, for example XML_LOTE123.XML for note 123. Requiring
  // digits keeps path separators out of the name. The lot number has already been drawn by now, so
  // a refusal leaves a gap in the sequence.
  if (!armazenanfe::ehNumero(numero)) throw EErro(QStringLiteral("Número de nota fiscal inválido: %1").arg(numero));
  armazenanfe::gravaTexto(pasta + QStringLiteral("XML_LOTE") + numero + QStringLiteral(".XML"), linhas.join(u'\n').toUtf8() + '\n');
}
