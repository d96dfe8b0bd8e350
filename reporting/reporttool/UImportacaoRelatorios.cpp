/*
 * Reads an export file line by line and turns its rows into inserts inside one transaction. A
 * table line goes to PPreparaInclusao, which checks the table and its fields and fixes m_tabela,
 * m_campos and m_tipos; the value lines that follow go to PIncluiRegistro, which relies on that
 * state. Old codes pass through FRenumera, where three maps kept for the length of one import give
 * the same old code the same new one in whatever table it appears. An error leaves the loop before
 * the commit.
 */
#include "reporting/reporttool/UImportacaoRelatorios.h"
#include "base/UArquivoComum.h"

#include "base/UExcecao.h"
#include "bd/UConexaoBanco.h"
#include "bd/UConsulta.h"
#include "bd/UTransacao.h"
#include "reporting/reporttool/UArquivoImportacaoRelatorios.h"
#include "reporting/reporttool/UCatalogoRelatorios.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <limits>

namespace ExprRelatorio {

namespace {
bool irl_inteiro(const QString& texto, qint64& valor)
{
  // Blanks around the number are accepted; empty text or a value beyond 64 bits gives false, and
  // valor is then 0.
  bool ok = false;
  valor = texto.trimmed().toLongLong(&ok);
  return ok;
}

} // namespace

const QStringList& TImportacaoRelatorios::TabelasPermitidas()
{
  static const QStringList tabelas{
    QStringLiteral("GREL_AGRUP"),          QStringLiteral("GREL_AGRUP_CAMPOS"),
    QStringLiteral("GREL_AGRUP_FILTROS"),  QStringLiteral("GREL_AGRUP_PARAM"),
    QStringLiteral("GREL_AGRUP_QUERIES"),  QStringLiteral("GREL_AUTO_CAMPOS"),
    QStringLiteral("GREL_AUTO_FILTROS"),   QStringLiteral("GREL_AUTO_RELACAO"),
    QStringLiteral("GREL_CAMPOS"),         QStringLiteral("GREL_FUNCOES"),
    QStringLiteral("GREL_LAYOUTS"),        QStringLiteral("GREL_LAYOUTS_BANDAS"),
    QStringLiteral("GREL_LAYOUTS_BANDAS_AGRUP"), QStringLiteral("GREL_LAYOUTS_BANDAS_CAMPOS"),
    QStringLiteral("GREL_LAYOUTS_FILTROS"), QStringLiteral("GREL_LAYOUTS_PARAM"),
    QStringLiteral("GREL_LAYOUTS_QUERIES"), QStringLiteral("GREL_QUERY"),
    QStringLiteral("GREL_QUERY_CAMPOS"),   QStringLiteral("GREL_QUERY_FILTROS"),
    QStringLiteral("GREL_QUERY_ORDEM"),    QStringLiteral("GREL_QUERY_PARAM"),
    QStringLiteral("GREL_QUERY_TABELAS"),  QStringLiteral("GREL_TABELAS")};
  return tabelas;
}

const QStringList& TImportacaoRelatorios::TabelasIgnoradas()
{
  // Who may run a report is decided here, never by the exporting installation.
  static const QStringList tabelas{QStringLiteral("GREL_QUERY_USUARIOS")};
  return tabelas;
}

QString TImportacaoRelatorios::FRecusaTamanho(const QString& caminho)
{
  const QFileInfo info(caminho);
  // A FIFO, a device or a folder would block or never end: refused unread.
  if (FExisteENaoEArquivoComum(caminho))
    return QStringLiteral("O caminho %1 não é um arquivo comum e não pode ser importado.").arg(caminho);
  // The limit itself is accepted: 4194304 bytes pass and one more is refused. A path that does not
  // exist has size 0 and so gets no refusal here.
  if (info.size() <= kLimiteArquivo) return {};
  const QLocale local(QLocale::Portuguese, QLocale::Brazil);
  constexpr double kMega = 1024.0 * 1024.0;
  return QStringLiteral("O arquivo %1 tem %2 MB; o limite para definições de relatórios é %3 MB.")
    .arg(info.fileName(), local.toString(double(info.size()) / kMega, 'f', 1),
         local.toString(double(kLimiteArquivo) / kMega, 'f', 0));
}

int TImportacaoRelatorios::FNovoCodigo(TMapaCodigos& mapa, const QString& antigo)
{
  // The position is the map's size before the insertion. With base 120, the old codes 7, 9 and 7
  // again give 120, 121 and 120, so rows that referred to each other still do.
  auto achado = mapa.posicoes.constFind(antigo);
  if (achado == mapa.posicoes.constEnd()) achado = mapa.posicoes.insert(antigo, mapa.posicoes.size());
  // Added in 64 bits so that a sum beyond the int range is noticed instead of wrapping.
  const qint64 novo = qint64(mapa.base) + achado.value();
  if (novo > std::numeric_limits<int>::max()) throw EErro(QStringLiteral("Estouro de inteiro"));
  return int(novo);
}

QString TImportacaoRelatorios::FRenumera(const QString& campo, const QString& valor)
{
  const bool codigoQuery = campo == QLatin1String("CODQUERY") || campo == QLatin1String("QUERYPRINCIPAL");
  if (!codigoQuery && campo != QLatin1String("CODAGRUP") && campo != QLatin1String("CODLAYOUT")) return valor;
  // An empty code stays empty (a null reference), without taking a new code.
  if (valor.trimmed().isEmpty()) return valor;
  qint64 antigo = 0;
  if (!irl_inteiro(valor, antigo))
    throw EErro(QStringLiteral("O valor '%1' do campo %2 não é um código válido.").arg(valor, campo));
  const QString chave = valor.trimmed();
  if (campo == QLatin1String("CODLAYOUT")) return QString::number(FNovoCodigo(m_layouts, chave));
  // Query fields may also hold a group's code. From kPrimeiroCodigoAgrup upwards they use the
  // groups' map, so that the reference gets the same new code as the group's own CODAGRUP.
  if (campo == QLatin1String("CODAGRUP") || antigo > kPrimeiroCodigoAgrup - 1)
    return QString::number(FNovoCodigo(m_agrupamentos, chave));
  const int novo = FNovoCodigo(m_queries, chave);
  // Codes from 5000 on are read as groups everywhere: a query may not get one.
  if (CodigoEhAgrup(novo))
    throw EErro(QStringLiteral("A query %1 receberia o código %2, reservado aos agrupamentos de relatórios.")
                  .arg(chave)
                  .arg(novo));
  return QString::number(novo);
}

void TImportacaoRelatorios::PPreparaInclusao(const QString& nomeTabela, const QStringList& nomesCampos)
{
  const QString tabela = nomeTabela.trimmed().toUpper();
  m_ignorando = TabelasIgnoradas().contains(tabela);
  // The fields are emptied so that nothing of the previous table remains; m_ignorando makes
  // PIncluiRegistro drop the rows until the next table line.
  if (m_ignorando) {
    m_tabela = tabela;
    m_campos.clear();
    m_tipos.clear();
    return;
  }
  if (!TabelasPermitidas().contains(tabela))
    throw EErro(QStringLiteral("A tabela %1 não pertence às definições de relatórios.").arg(nomeTabela));
  QSet<QString> colunas;
  {
    // Firebird keeps system names in fixed-width columns padded with blanks, hence the trim, and
    // unquoted names in upper case, hence the toUpper on what the file says.
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :Tabela"));
    q.ParamByName(QStringLiteral("Tabela")).setAsString(tabela);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) colunas.insert(q.Fields(0).AsString());
  }
  if (colunas.isEmpty()) throw EErro(QStringLiteral("A tabela %1 não existe no banco de dados.").arg(tabela));
  QStringList campos;
  for (const QString& parte : nomesCampos) {
    const QString campo = parte.trimmed().toUpper();
    if (!colunas.contains(campo))
      throw EErro(QStringLiteral("O campo %1 não existe na tabela %2.").arg(parte.trimmed(), tabela));
    if (campos.contains(campo))
      throw EErro(QStringLiteral("O campo %1 aparece mais de uma vez na tabela %2.").arg(campo, tabela));
    campos.append(campo);
  }
  if (campos.isEmpty()) throw EErro(QStringLiteral("Nenhum campo informado para a tabela %1.").arg(tabela));
  // The probe gives each field's type; names come from the database's own list.
  TConsulta sonda(m_conexao);
  // The condition is false for each row, so nothing is fetched, but the opened query still
  // describes its columns. They come in the order of campos, which is what pairs m_tipos[i] with
  // m_campos[i].
  sonda.setSQL(QStringLiteral("select ") + campos.join(QLatin1Char(',')) + QStringLiteral(" from ") + tabela +
               QStringLiteral(" where (1=0)"));
  sonda.Open();
  m_tipos.clear();
  for (int i = 0; i < sonda.FieldCount(); ++i) m_tipos.append(int(sonda.Fields(i).DataType()));
  m_tabela = tabela;
  m_campos = campos;
}

void TImportacaoRelatorios::PIncluiRegistro(const QStringList& valores, const QString& conteudo)
{
  // Has to come before the check for missing fields: an ignored table leaves m_campos empty, and
  // its rows would raise that error.
  if (m_ignorando) return;
  if (m_campos.isEmpty()) throw EErro(QStringLiteral("Registro sem tabela informada: %1").arg(conteudo));
  if (valores.size() > m_campos.size())
    throw EErro(QStringLiteral("O registro tem mais valores que os campos da tabela %1: %2").arg(m_tabela, conteudo));
  QStringList parametros;
  for (const QString& c : m_campos) parametros << QStringLiteral(":P") + c;
  TConsulta q(m_conexao);
  // Table and field names cannot be bound as parameters, so they are joined into the statement
  // after PPreparaInclusao has matched them; the values go in as parameters.
  q.setSQL(QStringLiteral("insert into ") + m_tabela + QStringLiteral(" (") + m_campos.join(QLatin1Char(',')) +
           QStringLiteral(") values (") + parametros.join(QLatin1Char(',')) + QStringLiteral(")"));
  for (int i = 0; i < m_campos.size(); ++i) {
    const QString& campo = m_campos[i];
    TParametro& p = q.ParamByName(QStringLiteral("P") + campo);
    const auto tipo = TTipoCampo(m_tipos.value(i));
    // A row may be shorter than the field list: with five fields and three values, the last two
    // parameters are cleared.
    if (i >= valores.size()) {
      p.Clear();
      continue;
    }
    // Renumbering works on the text, before the type is looked at, so it does not depend on how
    // the column is declared.
    const QString valor = FRenumera(campo, valores[i]);
    const QString limpo = valor.trimmed();
    switch (tipo) {
    case TTipoCampo::ftInteger:
    case TTipoCampo::ftLargeint: {
      qint64 n = 0;
      if (limpo.isEmpty()) {
        p.setAsLargeInt(0);
        p.Clear();
      } else if (irl_inteiro(limpo, n)) p.setAsLargeInt(n);
      else throw EErro(QStringLiteral("O valor '%1' não é um número inteiro válido para o campo %2.").arg(valor, campo));
      break;
    }
    case TTipoCampo::ftFloat: {
      bool ok = false;
      // A decimal comma is read as a point: "1,5" gives 1.5. A thousands separator is not
      // understood, so "1.234,5" becomes "1.234.5" and is refused.
      const double d = QString(limpo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
      if (limpo.isEmpty()) {
        p.setAsFloat(0);
        p.Clear();
      } else if (ok) p.setAsFloat(d);
      else throw EErro(QStringLiteral("O valor '%1' não é um número válido para o campo %2.").arg(valor, campo));
      break;
    }
    case TTipoCampo::ftMemo:
    case TTipoCampo::ftBlob:
      p.setAsMemo(valor);
      break;
    default:
      // The untrimmed value is bound here, so blanks at either end of a text are kept.
      p.setAsString(valor);
      break;
    }
  }
  q.ExecSQL();
}

TResultadoImportacao TImportacaoRelatorios::Importa(const QByteArray& conteudo)
{
  QBuffer buffer;
  buffer.setData(conteudo);
  buffer.open(QIODevice::ReadOnly);
  return Importa(buffer);
}

TResultadoImportacao TImportacaoRelatorios::Importa(QIODevice& dispositivo)
{
  // A QFile is checked by its path, which also refuses what is not a regular file; another device,
  // such as the buffer of the overload above, is checked by its size.
  if (auto* arquivo = qobject_cast<QFile*>(&dispositivo)) {
    const QString recusa = FRecusaTamanho(arquivo->fileName());
    if (!recusa.isEmpty()) throw EErro(recusa);
  } else if (dispositivo.size() > kLimiteArquivo) {
    throw EErro(QStringLiteral("O arquivo tem mais de %1 MB, o limite para definições de relatórios.")
                  .arg(kLimiteArquivo / (1024 * 1024)));
  }
  TLeitorImportacao leitor(dispositivo);
  if (!leitor.valido()) return TResultadoImportacao::ArquivoInvalido;
  // The three bases are read once and the maps start empty, so a second import with the same
  // object does not reuse the first one's codes. Later codes are counted in memory.
  m_queries = {ProximoCodigoQuery(m_conexao), {}};
  m_agrupamentos = {ProximoCodigoAgrup(m_conexao), {}};
  m_layouts = {ProximoCodigoLayout(m_conexao), {}};
  m_tabela.clear();
  m_campos.clear();
  m_tipos.clear();
  m_ignorando = false;
  try {
    // Left without confirming, the transaction is rolled back.
    TTransacao transacao(m_conexao);
    TLinhaImportacao linha;
    while (leitor.FProxima(linha)) {
      if (linha.tabela) PPreparaInclusao(linha.nomeTabela, linha.valores);
      else PIncluiRegistro(linha.valores, linha.conteudo);
    }
    transacao.confirmar();
  } catch (const EErro&) {
    // An EErro goes on unchanged; another standard exception is rewrapped below so that its text
    // reaches the caller as an EErro too.
    throw;
  } catch (const std::exception& e) {
    throw EErro(QString::fromUtf8(e.what()));
  }
  return TResultadoImportacao::Importado;
}

} // namespace ExprRelatorio
