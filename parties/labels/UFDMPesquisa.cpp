/*
 * Keeps a label layout's configured fields in memory and answers, by column name, how a printed
 * value should look. PCarregaCamposEtiqueta must run first, because the caption, mask, break,
 * font, alignment and spacing look-ups all search the list it fills. They fall back to neutral
 * answers when the field is not there. The layout list and the layout read by FQuantidadeCampos
 * are held apart from that field list.
 */
#include "parties/labels/UFDMPesquisa.h"

#include "core/bd/UConexoesPrograma.h"
#include "core/funcoes/UNumeros.h"
#include "reporting/labels/UComandoEtiqueta.h"

#include <QLocale>

TFDMPesquisa* FDMPesquisa = nullptr;

TFDMPesquisa::TFDMPesquisa(QObject* dono, TConexaoBanco* conexao) : QObject(dono), m_conexao(conexao) {}

TFDMPesquisa::~TFDMPesquisa()
{
  // Another instance may already have taken the global pointer, so it is cleared just when it
  // still points here.
  if (FDMPesquisa == this) FDMPesquisa = nullptr;
}

TConexaoBanco* TFDMPesquisa::conexao() const
{
  return m_conexao ? m_conexao : TConexoesPrograma::get()->CnOrvalis();
}

void TFDMPesquisa::PAbreListaEtiquetas()
{
  m_lista = TConfigEtiquetaDao::FListaEtiquetas(conexao(), m_tabela);
  m_listaAberta = true;
}

QString TFDMPesquisa::FNomeNaLista(const QString& codigo) const
{
  const QString c = TConfigEtiquetaDao::FCodigo(codigo);
  for (const auto& l : m_lista)
    if (l.first == c) return l.second;
  return {};
}

bool TFDMPesquisa::FExisteEtiqueta(const QString& codigo, const QString& tabela)
{
  return TConfigEtiquetaDao::FExiste(conexao(), codigo, tabela);
}

QString TFDMPesquisa::FNomeColuna(const QString& campo)
{
  // "CLIENTE.NOME" gives "NOME", and "NOME" stays as it is.
  const int p = campo.indexOf(QLatin1Char('.'));
  return (p < 0 ? campo : campo.mid(p + 1)).trimmed();
}

void TFDMPesquisa::PCarregaCamposEtiqueta(const QString& codigo)
{
  m_campos.clear();
  for (const TConfigEtiquetaCampo& c : TConfigEtiquetaDao::FLeCampos(conexao(), codigo)) {
    TCampoEtiquetaMemoria m;
    m.Nome = FNomeColuna(c.Campo);
    m.Mascara = c.Mascara;
    m.Alinhamento = c.Alinhamento;
    m.Rotulo = c.Rotulo;
    m.TamanhoFonte = c.TamanhoFonte;
    m.EspSuperior = c.EspSuperior;
    m.NaoQuebraLinha = c.NaoQuebraLinha;
    m_campos.append(m);
  }
}

int TFDMPesquisa::FQuantidadeCampos(const QString& codigo, const QString& tabela)
{
  // A blank letter falls back to the owner set with setTabela. The result replaces the previous
  // layout even when nothing is found, so ConfigEtiquetaPesq never shows a stale one.
  m_etiquetaPesq = TConfigEtiquetaDao::FLeEtiqueta(conexao(), codigo, tabela.trimmed().isEmpty() ? m_tabela : tabela);
  if (!m_etiquetaPesq) return 0;
  return TComandoEtiqueta::FQuantidadeColunas(m_etiquetaPesq->Comando.toUpper());
}

const TCampoEtiquetaMemoria* TFDMPesquisa::campo(const QString& nome) const
{
  const QString n = nome.trimmed();
  // The pointer goes into m_campos, so it is valid until the list is next loaded or cleared. With
  // repeated names the first row wins.
  for (const TCampoEtiquetaMemoria& c : m_campos)
    if (c.Nome.compare(n, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

QString TFDMPesquisa::FRotuloCampo(const QString& nome) const
{
  const TCampoEtiquetaMemoria* c = campo(nome);
  return c ? c->Rotulo : QString();
}

QString TFDMPesquisa::FAplicaMascaraEdicao(const QString& mascara, const QString& valor)
{
  // Mask "##.###-###" lays "12345678" out as "12.345-678" and "1234" as "12.34*-***". Value
  // characters beyond the last placeholder are dropped.
  static const QString kMarcadores = QStringLiteral("09#LlAaCc");
  QString r;
  int v = 0;
  for (int i = 0; i < mascara.size(); ++i) {
    const QChar m = mascara[i];
    if (m == QLatin1Char('\\') && i + 1 < mascara.size()) {
      r += mascara[++i];
    } else if (m == QLatin1Char('>') || m == QLatin1Char('<') || m == QLatin1Char('!')) {
      // These mask signs print nothing and take no character from the value; no case conversion is
      // done.
      continue;
    } else if (kMarcadores.contains(m)) {
      r += v < valor.size() ? valor[v++] : QLatin1Char('*');
    } else {
      r += m;
    }
  }
  return r;
}

QString TFDMPesquisa::FFormataCampo(const QString& nome, const QString& valor) const
{
  const TCampoEtiquetaMemoria* c = campo(nome);
  if (!c || c->Mascara.trimmed().isEmpty()) return valor;
  const QString mascara = c->Mascara.trimmed();
  if (mascara.contains(QLatin1Char(','))) {
    QString t = valor.trimmed();
    // A comma marks Brazilian notation: "1.234,56" becomes "1234.56". Without a comma the point is
    // taken as the decimal sign, so "1234.56" is read unchanged.
    if (t.contains(QLatin1Char(','))) {
      t.remove(QLatin1Char('.'));
      t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double n = QLocale::c().toDouble(t, &ok);
    if (!ok) return valor;
    return FFormataValor(mascara, n).trimmed();
  }
  return FAplicaMascaraEdicao(mascara, valor.trimmed());
}

bool TFDMPesquisa::FQuebraLinha(const QString& nome) const
{
  const TCampoEtiquetaMemoria* c = campo(nome);
  return !(c && c->NaoQuebraLinha.trimmed().toUpper() == QLatin1String("S"));
}

int TFDMPesquisa::FTamanhoFonte(const QString& nome) const
{
  const TCampoEtiquetaMemoria* c = campo(nome);
  return c ? c->TamanhoFonte : 0;
}

QString TFDMPesquisa::FAlinhamento(const QString& nome) const
{
  const TCampoEtiquetaMemoria* c = campo(nome);
  if (!c || c->Alinhamento.trimmed().isEmpty()) return QStringLiteral("E");
  return c->Alinhamento.trimmed();
}

double TFDMPesquisa::FEspacoSuperior(const QString& nome) const
{
  const TCampoEtiquetaMemoria* c = campo(nome);
  return c ? c->EspSuperior : 0;
}
