<?xml version="1.0" encoding="UTF-8"?>
<!-- Communication drivers for the modems of the receivers' communication slots.
     A reference "[$$name$$]" in an id or a script is replaced by the variable's value, or by "$N"
     when the variable is bound to receiver variable N (uvar), which the receiver fills in itself.
     dev.port, radio.rate and cell.rate are set from the slot when their choices match it.
     A template named "<first model>;<second model>" (the slot's modems as its id names them) is
     the one listed for such a slot while incompatible drivers are hidden. -->
<templates-list schema="1.1">
  <version>1.0</version>
  <template name="LR450 radio">
    <version>2.0</version>
    <description>UHF radio modem on a serial port</description>
    <id>[$$dev.port$$];LR450@[$$radio.rate$$]</id>
    <vars-list>
      <var name="dev.port" type="enum" default="2">
        <description>Port of the radio</description>
        <enum_list>
          <enum index="0"><value>dev/ser/a</value><ui>Serial A</ui></enum>
          <enum index="1"><value>dev/ser/b</value><ui>Serial B</ui></enum>
          <enum index="2"><value>dev/ser/c</value><ui>Serial C</ui></enum>
          <enum index="3"><value>dev/ser/d</value><ui>Serial D</ui></enum>
        </enum_list>
      </var>
      <var name="radio.rate" type="enum" default="1">
        <description>Rate of the radio port</description>
        <enum_list>
          <enum index="0"><value>9600</value></enum>
          <enum index="1"><value>19200</value></enum>
          <enum index="2"><value>38400</value></enum>
          <enum index="3"><value>57600</value></enum>
          <enum index="4"><value>115200</value></enum>
        </enum_list>
      </var>
      <var name="channel" type="numeric" default="1">
        <uvar>7</uvar>
        <description>Radio channel</description>
        <range min="1" max="10"/>
      </var>
    </vars-list>
    <profiles-list>
      <profile name="radio">
        <block id="1" type="script" script="init">
          <branch from="1" to="2" id="0"><try times="3" id="1"/></branch>
          <branch from="1" to="15" id="1"><try times="1" id="0"/></branch>
        </block>
        <block id="2" type="direct" script="">
          <branch from="2" to="1" id="0"><try times="0" id="0"/></branch>
        </block>
      </profile>
    </profiles-list>
    <scripts-list>
      <script name="init"><![CDATA[ATZ
AT+CHAN=[$$channel$$]
]]></script>
    </scripts-list>
  </template>
  <template name="CX20 cellular">
    <version>1.4</version>
    <description>GSM/UMTS modem with PPP</description>
    <id>[$$dev.port$$];CX20@[$$cell.rate$$]</id>
    <vars-list>
      <var name="dev.port" type="enum" default="0">
        <description>Port of the modem</description>
        <enum_list>
          <enum index="0"><value>dev/modem/a</value><ui>Internal modem</ui></enum>
          <enum index="1"><value>dev/ser/d</value><ui>Serial D</ui></enum>
        </enum_list>
      </var>
      <var name="cell.rate" type="enum" default="0">
        <description>Rate of the modem port</description>
        <enum_list>
          <enum index="0"><value>115200</value></enum>
          <enum index="1"><value>57600</value></enum>
        </enum_list>
      </var>
      <var name="apn" type="string" default="internet">
        <uvar>1</uvar>
        <description>Access point name</description>
      </var>
      <var name="pin" type="string" default="">
        <uvar>2</uvar>
        <description>SIM card PIN</description>
      </var>
      <var name="dial" type="string" default="*99***1#">
        <description>Dial string</description>
      </var>
    </vars-list>
    <profiles-list>
      <profile name="gprs">
        <block id="1" type="script" script="attach">
          <branch from="1" to="2" id="0"><try times="5" id="1"/></branch>
          <branch from="1" to="3" id="1"><try times="1" id="0"/></branch>
        </block>
        <block id="2" type="ppp" script="dial">
          <branch from="2" to="3" id="0"><try times="1" id="0"/></branch>
        </block>
        <block id="3" type="script" script="hangup"/>
      </profile>
    </profiles-list>
    <scripts-list>
      <script name="attach"><![CDATA[AT+CPIN=[$$pin$$]
AT+CGDCONT=1,"IP","[$$apn$$]"
]]></script>
      <script name="dial"><![CDATA[ATD[$$dial$$]
]]></script>
      <script name="hangup"><![CDATA[ATH
]]></script>
    </scripts-list>
  </template>
  <template name="Satel|SATELLINE_M3-R3;">
    <version>1.0</version>
    <description>SATELLINE M3-R3 UHF radio on a serial port</description>
    <id>[$$dev.port$$];Satel|SATELLINE_M3-R3@[$$radio.rate$$]</id>
    <vars-list>
      <var name="dev.port" type="enum" default="0">
        <description>Port of the radio</description>
        <enum_list>
          <enum index="0"><value>dev/ser/a</value><ui>Serial A</ui></enum>
          <enum index="1"><value>dev/ser/b</value><ui>Serial B</ui></enum>
          <enum index="2"><value>dev/ser/c</value><ui>Serial C</ui></enum>
          <enum index="3"><value>dev/ser/d</value><ui>Serial D</ui></enum>
        </enum_list>
      </var>
      <var name="radio.rate" type="enum" default="0">
        <description>Rate of the radio port</description>
        <enum_list>
          <enum index="0"><value>9600</value></enum>
          <enum index="1"><value>19200</value></enum>
          <enum index="2"><value>38400</value></enum>
          <enum index="3"><value>57600</value></enum>
          <enum index="4"><value>115200</value></enum>
        </enum_list>
      </var>
    </vars-list>
  </template>
  <template name="Cinterion|PHS8;">
    <version>1.0</version>
    <description>Cinterion PHS8 UMTS module with PPP</description>
    <id>[$$dev.port$$];Cinterion|PHS8@[$$cell.rate$$]</id>
    <vars-list>
      <var name="dev.port" type="enum" default="0">
        <description>Port of the modem</description>
        <enum_list>
          <enum index="0"><value>dev/ser/d</value><ui>Serial D</ui></enum>
          <enum index="1"><value>dev/modem/a</value><ui>Internal modem</ui></enum>
        </enum_list>
      </var>
      <var name="cell.rate" type="enum" default="0">
        <description>Rate of the modem port</description>
        <enum_list>
          <enum index="0"><value>115200</value></enum>
          <enum index="1"><value>57600</value></enum>
        </enum_list>
      </var>
      <var name="apn" type="string" default="internet">
        <uvar>1</uvar>
        <description>Access point name</description>
      </var>
      <var name="pin" type="string" default="">
        <uvar>2</uvar>
        <description>SIM card PIN</description>
      </var>
      <var name="dial" type="string" default="*99***1#">
        <description>Dial string</description>
      </var>
    </vars-list>
    <profiles-list>
      <profile name="gprs">
        <block id="1" type="script" script="attach">
          <branch from="1" to="2" id="0"><try times="5" id="1"/></branch>
          <branch from="1" to="3" id="1"><try times="1" id="0"/></branch>
        </block>
        <block id="2" type="ppp" script="dial">
          <branch from="2" to="3" id="0"><try times="1" id="0"/></branch>
        </block>
        <block id="3" type="script" script="hangup"/>
      </profile>
    </profiles-list>
    <scripts-list>
      <script name="attach"><![CDATA[AT+CPIN=[$$pin$$]
AT+CGDCONT=1,"IP","[$$apn$$]"
]]></script>
      <script name="dial"><![CDATA[ATD[$$dial$$]
]]></script>
      <script name="hangup"><![CDATA[ATH
]]></script>
    </scripts-list>
  </template>
  <template name="Null modem">
    <version>1.0</version>
    <description>A cable without a modem</description>
    <id>[$$dev.port$$];</id>
    <vars-list>
      <var name="dev.port" type="enum" default="0">
        <description>Port</description>
        <enum_list>
          <enum index="0"><value>dev/ser/a</value><ui>Serial A</ui></enum>
          <enum index="1"><value>dev/ser/b</value><ui>Serial B</ui></enum>
        </enum_list>
      </var>
    </vars-list>
  </template>
</templates-list>
